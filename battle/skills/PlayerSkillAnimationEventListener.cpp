/*
 * Passes animation events on to a skill component that Awake looks up once. OnAnimationEvent picks
 * a handler by the event's name, and each handler calls the matching method of playerSkill or does
 * nothing when none was found. Through this path an animation sets the moment at which a skill's
 * damage falls.
 */
#include "battle/skills/PlayerSkillAnimationEventListener.h"

#include "battle/PlayerSkill.h"
#include "engine/scene/GameObject.h"

namespace bw {

void PlayerSkillAnimationEventListener::Awake() {
  playerSkill = Object().GetComponentInParent<PlayerSkill>();
}

void PlayerSkillAnimationEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
  // Names must match exactly, including case; an event with another name is ignored without an
  // error.
  if (event.name == "OnEndEventListener") {
    OnEndEventListener();
  } else if (event.name == "OnThrowDamageEventListener") {
    OnThrowDamageEventListener();
  } else if (event.name == "OnTransEvent") {
    OnTransEvent(event.IntParameter());
  } else if (event.name == "OnThrowDamage") {
    // Reaches the skill's overload that takes a number, while OnThrowDamageEventListener calls the
    // one without arguments.
    OnThrowDamage(event.IntParameter());
  }
}

void PlayerSkillAnimationEventListener::OnEndEventListener() {
  if (playerSkill != nullptr) playerSkill->OnEndEvent();
}

void PlayerSkillAnimationEventListener::OnThrowDamageEventListener() {
  if (playerSkill != nullptr) playerSkill->OnThrowDamage();
}

void PlayerSkillAnimationEventListener::OnTransEvent(int num) {
  if (playerSkill != nullptr) playerSkill->OnTransEvent(num);
}

void PlayerSkillAnimationEventListener::OnThrowDamage(int num) {
  if (playerSkill != nullptr) playerSkill->OnThrowDamage(num);
}

}  // namespace bw
