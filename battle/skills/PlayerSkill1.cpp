/*
 * Flies a bolt until it leaves its area or touches something on the targeted layers, where it
 * switches on a blast area and damages what that area finds. An awakened cast also starts
 * TripleShot, which takes two more bolts from the same pool and sets them up through InitSideShot.
 */
#include "battle/skills/PlayerSkill1.h"

#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"

namespace bw {

void PlayerSkill1::Awake() {
  PlayerSkill::Awake();
  damageArea = FindPart(damageAreaPath);
}

void PlayerSkill1::HideDamageArea() {
  if (damageArea != nullptr) damageArea->SetActive(false);
  targets.clear();
}

void PlayerSkill1::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  dir = AimAt(caster.curTouchPosition, &angle);
  HideDamageArea();
  if (transed) StartCoroutine(TripleShot());
}

// Calls the base set-up directly instead of this class's InitSkill, so a side bolt plays no cast
// sound and starts no triple shot of its own.
void PlayerSkill1::InitSideShot(PlayerBehavior& caster, bool isTransed, int number) {
  PlayerSkill::InitSkill(caster, isTransed);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  dir = AimAt(caster.curTouchPosition, &angle);
  // The first aim gives the flight angle, and this turns the up vector into its perpendicular: at
  // angle 0, number 1 moves by (0, 0.5) and number 2 by (0, -0.5).
  const engine::Vec2 up = engine::Vec2::Rotate({0.0f, 1.0f}, angle);
  const engine::Vec2 offset = (number == 1 ? up : -up) * 0.5f;
  GetTransform().Translate({offset.x, offset.y, 0.0f});
  // Aimed again from the shifted place; with the first direction the bolt would fly parallel and
  // miss the aim point by 0.5.
  dir = AimAt(caster.curTouchPosition, &angle);
  HideDamageArea();
}

engine::Routine PlayerSkill1::TripleShot() {
  co_await engine::WaitFixedStep();
  co_await engine::WaitFixedStep();
  for (int number = 1; number <= 2; ++number) {
    if (playerBehavior == nullptr) co_return;
    if (auto* side = TakeSkill<PlayerSkill1>(SkillPoolName(skillNum)))
      side->InitSideShot(*playerBehavior, transed, number);
  }
}

void PlayerSkill1::FixedUpdate(float /*dt*/) {
  if (end || battleView == nullptr) return;
  Fly(dir, moveSpeed);
  if (ReachedLimitArea()) StopWith("Effect2");
}

void PlayerSkill1::OnTriggerEnter(engine::Collider2D& other) {
  if (end || playerBehavior == nullptr) return;
  if ((engine::LayerBit(other.Object().Layer()) & targetingLayer) == 0) return;
  skill_sound::Impact(skillNum);
  StopWith("Effect2");
  if (damageArea == nullptr) return;
  damageArea->SetActive(true);
  if (auto* area = damageArea->GetComponent<engine::Collider2D>()) {
    AreaQuery(*area);
    HitTargets();
  }
}

}  // namespace bw
