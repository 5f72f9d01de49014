/*
 * Passes animation events on to game behaviours, picking the handler by the event's name; names it
 * does not know are ignored. The general listener sends a message by name to the components of its
 * object and, if asked, of its parents. The enemy and player listeners call one behaviour directly
 * and do nothing while that pointer is null.
 */
#include "battle/AnimationEventListeners.h"

#include <vector>

#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/scene/GameObject.h"

namespace bw {

void SendMessageTo(engine::GameObject& object, std::string_view message, bool upwards) {
  for (engine::GameObject* o = &object; o != nullptr; o = upwards ? o->Parent() : nullptr) {
    // A receiver may add or destroy components while it handles the message, so the loop runs over
    // a snapshot of references. Each one is checked again just before its call, because an earlier
    // receiver may have destroyed or disabled it.
    std::vector<engine::Ref<engine::Component>> comps;
    for (const auto& c : o->Components()) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
      engine::Component* c = ref.Get();
      if (c == nullptr || c->IsDestroying() || !c->Enabled()) continue;
      if (auto* r = dynamic_cast<IMessageReceiver*>(c)) r->ReceiveMessage(message);
    }
  }
}

void AnimationEventListener::OnEndEventListener() {
  SendMessageTo(Object(), endEventListenerName, isSendUpwards);
}

void AnimationEventListener::OnThrowDamageEventListener() {
  SendMessageTo(Object(), throwDamageEventListenerName, isSendUpwards);
}

void AnimationEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.name == "OnEndEventListener") {
    OnEndEventListener();
  } else if (event.name == "OnThrowDamageEventListener") {
    OnThrowDamageEventListener();
  }
}

// Points a cloned listener at the cloned enemy; the copied pointer would still name the original's
// behaviour.
void EnemyAnimationEventListener::RemapReferences(const engine::CloneMap& map) {
  map.Remap(enemyBehavior);
}

void EnemyAnimationEventListener::OnEndEventListener() {
  if (enemyBehavior != nullptr) enemyBehavior->OnDeathEvent();
}

void EnemyAnimationEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.name == "OnEndEventListener") {
    OnEndEventListener();
  } else if (event.name == "OnThrowDamageEventListener") {
    OnThrowDamageEventListener();
  }
}

void PlayerAnimationEventListener::OnThrowSkillEvent() {
  if (playerBehavior != nullptr) playerBehavior->OnThrowSkillEvent();
}

void PlayerAnimationEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.name == "OnThrowSkillEvent") OnThrowSkillEvent();
}

}  // namespace bw
