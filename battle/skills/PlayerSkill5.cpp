/*
 * Moves a wave across the field and, at a fixed interval, damages the enemies its trigger
 * overlaps. The trigger callbacks keep enteredEnemys current, and FixedUpdate reads that list
 * whenever the damage timer fills. An awakened cast takes a second wave from the pool and starts
 * it through InitReverse, which plays no cast sound and spawns no further wave.
 */
#include "battle/skills/PlayerSkill5.h"

#include <algorithm>
#include <cmath>

#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"

namespace bw {

void PlayerSkill5::Place(float x, float y, float scaleSign) {
  GetTransform().SetPosition({x, y, 0.0f});
  engine::Vec3 s = GetTransform().LocalScale();
  // Taking the absolute value first makes the facing independent of the last flight: a stored x of
  // -2 becomes 2 for sign 1 and stays -2 for sign -1.
  s.x = std::abs(s.x) * scaleSign;
  GetTransform().SetLocalScale(s);
  // The object is reused from a pool, so enemies recorded in an earlier flight must not carry
  // over.
  enteredEnemys.clear();
}

void PlayerSkill5::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  // A full timer makes the first active step a damage tick instead of waiting out damagingTime.
  curElapsedDamageTime = damagingTime;
  dir = {1.0f, 0.0f};
  yPos = caster.curTouchPosition.y;
  Place(minX, yPos, 1.0f);
  if (transed) {
    if (auto* back = TakeSkill<PlayerSkill5>(SkillPoolName(skillNum)))
      back->InitReverse(caster, transed, yPos);
  }
}

void PlayerSkill5::InitReverse(PlayerBehavior& caster, bool isTransed, float y) {
  PlayerSkill::InitSkill(caster, isTransed);
  curElapsedDamageTime = damagingTime;
  dir = {-1.0f, 0.0f};
  yPos = y;
  Place(maxX, y, -1.0f);
}

void PlayerSkill5::OnTriggerEnter(engine::Collider2D& other) {
  if ((engine::LayerBit(other.Object().Layer()) & targetingLayer) == 0) return;
  EnemyBehavior* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  // One entry per enemy, so an enemy reported twice still takes a single hit per tick.
  if (std::find(enteredEnemys.begin(), enteredEnemys.end(), enemy) == enteredEnemys.end()) {
    enteredEnemys.emplace_back(enemy);
  }
}

// No layer test is needed here, because removing an enemy that is not listed changes nothing.
void PlayerSkill5::OnTriggerExit(engine::Collider2D& other) {
  EnemyBehavior* enemy = EnemyOf(other);
  if (enemy == nullptr) return;
  enteredEnemys.erase(std::remove(enteredEnemys.begin(), enteredEnemys.end(), enemy),
                      enteredEnemys.end());
}

void PlayerSkill5::FixedUpdate(float dt) {
  if (end || battleView == nullptr) return;
  Fly(dir, moveSpeed);
  curElapsedDamageTime += dt;
  // The timer restarts from zero and drops the overshoot: with damagingTime 0.5 and steps of 0.2
  // s, hits come 0.6 s apart.
  if (curElapsedDamageTime >= damagingTime) {
    curElapsedDamageTime = 0.0f;
    const auto inside = enteredEnemys;  // hits can kill and change the list
    for (const auto& ref : inside) {
      EnemyBehavior* e = ref.Get();
      if (e == nullptr || e->curState == EnemyBehavior::EnemyStateType::Death) continue;
      skill_sound::Impact(skillNum);
      Hit(*e);
    }
  }
  if (ReachedLimitArea()) StopWith("Effect3");
}

}  // namespace bw
