#pragma once
// Sits on a magic's animated part and hands the animation's events to the magic above it.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace bw {

class PlayerSkill;

/// Forwards "OnEndEventListener", "OnThrowDamageEventListener", "OnTransEvent" (int) and
/// "OnThrowDamage" (int) to the PlayerSkill on this object or its nearest parent.
class PlayerSkillAnimationEventListener
    : public engine::ClonableComponent<PlayerSkillAnimationEventListener>,
      public engine::IAnimationEventListener {
 public:
  PlayerSkill* playerSkill = nullptr;

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  void OnEndEventListener();
  void OnThrowDamageEventListener();
  void OnTransEvent(int num);
  void OnThrowDamage(int num);

 protected:
  void Awake() override;
};

}  // namespace bw
