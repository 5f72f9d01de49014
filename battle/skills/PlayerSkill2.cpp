/*
 * Flies a blade that passes through enemies and damages each one once per pass, with damagedEnemys
 * as the memory of the current pass. A plain blade ends at the limit area; an awakened one turns
 * there, sets initTrans, and ends when it is back at its start.
 */
#include "battle/skills/PlayerSkill2.h"

#include <algorithm>
#include <cmath>

#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"

namespace bw {

void PlayerSkill2::SetScaleX(float sign) {
  engine::Vec3 s = GetTransform().LocalScale();
  // Takes the absolute value first, so the sign given decides the facing even when an earlier
  // awakened flight left the scale mirrored.
  s.x = std::abs(s.x) * sign;
  GetTransform().SetLocalScale(s);
}

void PlayerSkill2::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  dir = AimAt(caster.curTouchPosition, &angle);
  SetScaleX(1.0f);
  damagedEnemys.clear();
  initTrans = false;
}

void PlayerSkill2::FixedUpdate(float /*dt*/) {
  if (end || battleView == nullptr) return;
  Fly(dir, moveSpeed);
  if (!transed) {
    if (ReachedLimitArea()) StopWith("Effect2");
  } else if (!initTrans) {
    if (ReachedLimitArea()) {
      // The way back hits everyone again.
      initTrans = true;
      dir = -dir;
      // Only the direction was reversed, not the rotation, so mirroring x is what makes the blade
      // face its way back.
      engine::Vec3 s = GetTransform().LocalScale();
      s.x = -s.x;
      GetTransform().SetLocalScale(s);
      damagedEnemys.clear();
    }
  } else if (ReachedStartPosition()) {
    StopWith("Effect2");
  }
}

void PlayerSkill2::OnTriggerEnter(engine::Collider2D& other) {
  if (end || playerBehavior == nullptr) return;
  if ((engine::LayerBit(other.Object().Layer()) & targetingLayer) == 0) return;
  EnemyBehavior* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  // One enemy can cause several contacts while the blade passes through; those after the first are
  // dropped until the list is cleared.
  if (std::find(damagedEnemys.begin(), damagedEnemys.end(), enemy) != damagedEnemys.end()) return;
  skill_sound::Impact(skillNum, true);
  damagedEnemys.emplace_back(enemy);
  Hit(*enemy);
}

}  // namespace bw
