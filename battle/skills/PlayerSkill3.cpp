/*
 * Deals damage at the aim point in two stages driven by animation events: the first damage event
 * uses the skill's own hit box, the second the boxes of the awakened parts. The two counters that
 * tell the stages apart start from 0 at each cast.
 */
#include "battle/skills/PlayerSkill3.h"

#include <algorithm>

#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillSounds.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill3::Awake() {
  PlayerSkill::Awake();
  transChildObjs.clear();
  transHitBoxs.clear();
  // A path that finds no part is skipped, and one part may add several hit boxes, so the two lists
  // need not match by index.
  for (const std::string& path : transPartPaths) {
    engine::GameObject* part = FindPart(path);
    if (part == nullptr) continue;
    transChildObjs.push_back(part);
    for (engine::Collider2D* box : part->GetComponentsInChildren<engine::Collider2D>(true))
      transHitBoxs.push_back(box);
  }
}

void PlayerSkill3::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.curTouchPosition);
  targets.clear();
  endCount = 0;
  throwDamageCount = 0;
  for (engine::GameObject* part : transChildObjs) part->SetActive(transed);
}

void PlayerSkill3::OnThrowDamage() {
  skill_sound::Impact(skillNum);
  targets.clear();
  // The number of events so far picks the area; from the third event on only the sound plays.
  if (throwDamageCount == 0) {
    if (hitBox != nullptr) AreaQuery(*hitBox);
    HitTargets();
  } else if (throwDamageCount == 1) {
    // The union of what the awakened parts touch, each collider once.
    std::vector<engine::Collider2D*> all;
    for (engine::Collider2D* box : transHitBoxs) {
      for (engine::Collider2D* c :
           GetScene().Physics().OverlapCollider(*box, targetingLayer, false)) {
        // A collider inside two overlapping boxes is listed once, so the overlap does not double
        // its entry in the targets.
        if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
      }
    }
    targets = all;
    HitTargets();
  }
  ++throwDamageCount;
}

// An awakened cast has two end events to wait for. Switching the object off at the first would cut
// the second burst short.
void PlayerSkill3::OnEndEvent() {
  ++endCount;
  if (!transed || endCount >= 2) Object().SetActive(false);
}

}  // namespace bw
