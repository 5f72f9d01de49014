/*
 * Carries out a component's requests through its object and scene: routines go to the scene's
 * Routines(), and enable changes reach the hooks through ComponentAccess.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentAccess.h"
#include "engine/scene/Scene.h"

namespace bw::engine {
namespace {

// Both parameters are taken by value so that the coroutine frame holds them across the wait.
Routine InvokeRoutine(float seconds, std::function<void()> fn) {
  co_await WaitSeconds(seconds);
  fn();
}

}  // namespace

Transform& Component::GetTransform() const { return object_->GetTransform(); }

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag changes; GameObject::Attach() syncs the hooks on a live
  // object.
  if (object_ != nullptr) ComponentAccess::SyncEnabled(*this);
}

bool Component::IsActiveAndEnabled() const { return enabledState_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
  return GetScene().Routines().Start(*object_, this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllCoroutines() { GetScene().Routines().StopOwnedBy(*this); }

RoutineHandle Component::Invoke(float seconds, std::function<void()> fn) {
  return StartCoroutine(InvokeRoutine(seconds, std::move(fn)));
}

}  // namespace bw::engine
