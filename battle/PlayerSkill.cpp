#include "battle/PlayerSkill.h"

#include <cmath>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace bw {

void PlayerSkill::Awake() {
  rigid2D = GetComponent<engine::Rigidbody2D>();
  anim = GetComponent<BattleAnimator>();
  hitBox = GetComponent<engine::Collider2D>();
}

void PlayerSkill::InitSkill(PlayerBehavior& caster, bool isTransed) {
  playerBehavior = &caster;
  transed = isTransed;
  battleView = BattleView::Inst();
  endCount = 0;
  end = false;
  if (hitBox != nullptr) hitBox->SetEnabled(true);
}

void PlayerSkill::OnEndEvent() { Object().SetActive(false); }

bool PlayerSkill::ReachedLimitArea() const {
  const engine::Vec3 p = GetTransform().Position();
  return p.x > battleView->maxArea.x || p.x < battleView->minArea.x || p.y > battleView->maxArea.y ||
         p.y < battleView->minArea.y;
}

bool PlayerSkill::ReachedStartPosition() const {
  return engine::Vec2::Distance(GetTransform().Position().XY(), playerBehavior->skillSpawnPosition.XY()) <= 0.5f;
}

void PlayerSkill::OnAnimationEvent(const AnimationEvent& event) {
  if (event.function == "OnEndEventListener") {
    OnEndEvent();
  } else if (event.function == "OnThrowDamageEventListener") {
    OnThrowDamage();
  } else if (event.function == "OnThrowDamage") {
    OnThrowDamage(event.intParameter);
  } else if (event.function == "OnTransEvent") {
    OnTransEvent(event.intParameter);
  }
}

void PlayerSkill::StopWith(const char* endAnimation) {
  end = true;
  if (rigid2D != nullptr) rigid2D->SetVelocity({0, 0});
  if (hitBox != nullptr) hitBox->SetEnabled(false);
  if (anim != nullptr && anim->HasClip(endAnimation)) {
    anim->Play(endAnimation);
  } else {
    OnEndEvent();
  }
}

void PlaceholderSkill::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  const engine::Vec3 d = caster.curTouchPosition - caster.skillSpawnPosition;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  dir = len > 1e-6f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{1.0f, 0.0f};
  angle = static_cast<float>(std::atan2(dir.y, dir.x)) * 57.29578f;
  GetTransform().SetRotation(angle);
  if (anim != nullptr) anim->Play("Effect");
  battleView->services.Sound().PlayEffect("Attack" + std::to_string(skillNum), 1.0f);
}

void PlaceholderSkill::FixedUpdate(float /*dt*/) {
  if (end || battleView == nullptr) return;
  if (rigid2D != nullptr) rigid2D->SetVelocity(dir * moveSpeed);
  if (ReachedLimitArea()) StopWith("Effect2");
}

void PlaceholderSkill::OnTriggerEnter(engine::Collider2D& other) {
  if (end || playerBehavior == nullptr) return;
  if ((engine::LayerBit(other.Object().Layer()) & targetingLayer) == 0) return;
  EnemyBehavior* enemy = other.Object().GetComponentInParent<EnemyBehavior>();
  if (enemy == nullptr) return;
  StopWith("Effect2");
  enemy->OnTakeDamage(playerBehavior->GetSkillDamage(skillNum));
}

}  // namespace bw
