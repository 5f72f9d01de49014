#pragma once
// Listeners that sit on animated models and forward their animation events to behaviours.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace bw {

class EnemyBehavior;
class PlayerBehavior;

/// A behaviour that answers messages sent by name (the animation listeners send them).
class IMessageReceiver {
 public:
  virtual ~IMessageReceiver() = default;
  /// Handles the message if it knows it.
  virtual void ReceiveMessage(std::string_view message) = 0;
};

/// Sends `message` to the behaviours of `object`, and of its parents when `upwards`.
void SendMessageTo(engine::GameObject& object, std::string_view message, bool upwards);

/// Forwards the end and throw-damage events as messages named by its fields.
class AnimationEventListener : public engine::ClonableComponent<AnimationEventListener>,
                               public engine::IAnimationEventListener {
 public:
  bool isSendUpwards = true;
  std::string endEventListenerName = "OnDeathEvent";
  std::string throwDamageEventListenerName = "OnThrowDamage";

  void OnEndEventListener();
  void OnThrowDamageEventListener();
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

/// Forwards the end of an enemy's death animation to its behaviour.
class EnemyAnimationEventListener : public engine::ClonableComponent<EnemyAnimationEventListener>,
                                    public engine::IAnimationEventListener {
 public:
  EnemyBehavior* enemyBehavior = nullptr;

  void OnEndEventListener();
  void OnThrowDamageEventListener() {}
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

/// Sits on the hero's form model and forwards the cast frame of the attack animation.
class PlayerAnimationEventListener : public engine::ClonableComponent<PlayerAnimationEventListener>,
                                     public engine::IAnimationEventListener {
 public:
  PlayerBehavior* playerBehavior = nullptr;

  void OnThrowSkillEvent();
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace bw
