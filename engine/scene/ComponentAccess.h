#pragma once
// Engine-internal entry points to the protected hooks of components (not for game code).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw::engine {

/// Calls component hooks on behalf of the scene, the physics world and the animator.
struct ComponentAccess {
  static void Awake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
  }
  /// Tells the component when its "active and enabled" state changed.
  static void SyncEnabled(Component& c) {
    bool want = c.awoken_ && !c.destroying_ && c.enabled_ && c.object_->ActiveInHierarchy();
    if (want == c.enabledState_) return;
    c.enabledState_ = want;
    EnabledStateChanged(c);
    if (want) {
      c.OnEnable();
    } else {
      c.OnDisable();
    }
  }
  static void ForceDisable(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    EnabledStateChanged(c);
    c.OnDisable();
  }
  /// Puts the component into or out of the scene's hook lists (defined in Scene.cpp).
  static void EnabledStateChanged(Component& c);
  static bool Runnable(const Component& c) {
    return c.enabledState_ && !c.destroying_ && !c.object_->destroying_;
  }
  /// Start when due; false when the component turned itself off in Start.
  static bool EnsureStarted(Component& c) {
    if (!c.started_) {
      c.started_ = true;
      c.Start();
    }
    return Runnable(c);
  }
  static void FixedUpdate(Component& c, float dt) { c.FixedUpdate(dt); }
  static void Update(Component& c, float dt) { c.Update(dt); }
  static void LateUpdate(Component& c, float dt) { c.LateUpdate(dt); }
  static void OnDestroy(Component& c) {
    if (c.awoken_) c.OnDestroy();
  }
  static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter(other); }
  static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit(other); }
  static bool& Destroying(Component& c) { return c.destroying_; }
  static uint64_t& Order(Component& c) { return c.order_; }
  static void SetObject(Component& c, GameObject* o) { c.object_ = o; }
  static bool& Constructing(GameObject& o) { return o.constructing_; }
  static bool& Destroying(GameObject& o) { return o.destroying_; }
  static int& OwnedRoutines(GameObject& o) { return o.ownedRoutines_; }
};

}  // namespace bw::engine
