#pragma once
// The base of every behaviour attached to a scene object, with the per-frame hooks the scene
// calls in a fixed order.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"

namespace bw::engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
class Routine;
class CloneMap;

/// Identifies one running timed routine; 0 means none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// A behaviour attached to one GameObject. Hooks run in creation order of the components:
/// Awake once when created; OnEnable/OnDisable when the component's "active and enabled"
/// state changes; Start before its first FixedUpdate/Update; FixedUpdate per fixed step;
/// Update and LateUpdate per frame; OnDestroy when its object (or itself) is destroyed.
class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  /// False only while a component is being made, before it is attached to an object.
  bool ComponentAttached() const { return object_ != nullptr; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  /// The component's own switch (colliders, animators and behaviours can be turned off).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy (the state hooks follow).
  bool IsActiveAndEnabled() const;

  /// Another component on the same object.
  template <class T>
  T* GetComponent() const;

  /// Starts a routine owned by this component; it stops when the object is hidden or
  /// destroyed. Runs the routine at once up to its first wait. Returns an empty handle (and
  /// drops the routine) when the object is not active.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  /// Calls `fn` after `seconds` of scene time, unless this component's routines stop first.
  RoutineHandle Invoke(float seconds, std::function<void()> fn);

  const LifeToken& Life() const { return life_; }
  /// Creation number in the scene (0 before it is registered); orders every list.
  uint64_t CreationOrder() const { return order_; }
  /// Destroy() was asked for (the component goes at the end of the frame).
  bool IsDestroying() const { return destroying_; }

  /// A copy of this component for a copied object; nullptr when the kind cannot be copied.
  /// Use ClonableComponent<Derived> to get one from the copy constructor.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  /// After a copy: points references into the copied hierarchy at their copies.
  virtual void RemapReferences(const CloneMap& map) { (void)map; }

 protected:
  Component() = default;
  /// Copies the settings (enabled flag) but not the attachment or life.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}
  /// Another collider started or stopped overlapping a trigger of this object (or this
  /// object's trigger touched it). Delivered after the physics step.
  virtual void OnTriggerEnter(Collider2D& other) { (void)other; }
  virtual void OnTriggerExit(Collider2D& other) { (void)other; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics2D;
  friend struct ComponentAccess;

  /// Hooks that run every step or frame. They are private so that only the scene calls them:
  /// when the base version runs, the component does not override it and the scene stops
  /// calling it (a kind that overrides one may still declare it protected or public).
  virtual void FixedUpdate(float dt) {
    (void)dt;
    noHooks_ |= 1u << Fixed_Update_Hook;
  }
  virtual void Update(float dt) {
    (void)dt;
    noHooks_ |= 1u << Update_Hook;
  }
  virtual void LateUpdate(float dt) {
    (void)dt;
    noHooks_ |= 1u << Late_Update_Hook;
  }

  static constexpr int Fixed_Update_Hook = 0, Update_Hook = 1, Late_Update_Hook = 2, Hook_Count = 3;

  GameObject* object_ = nullptr;
  LifeToken life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // last "active and enabled" state the hooks were told
  bool destroying_ = false;
  uint64_t order_ = 0;   // creation number in the scene
  uint8_t noHooks_ = 0;  // bit per hook the component turned out not to override
};

/// Gives a component kind a Clone() made from its copy constructor.
template <class Derived, class Base = Component>
class ClonableComponent : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  using Base::Base;
  ClonableComponent() = default;
  ClonableComponent(const ClonableComponent&) = default;
};

}  // namespace bw::engine

#include "engine/scene/GameObject.h"  // the template members above need GameObject
