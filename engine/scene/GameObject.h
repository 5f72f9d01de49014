#pragma once
// A node of the scene tree: a name, an own active flag, a layer, a transform, components and
// children. Objects are owned by their parent (or by the scene, for roots) and destroyed at
// the end of the frame in which Destroy() was asked for.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace bw::engine {

class Scene;
class Physics2D;
struct BodyRecord;

/// Told when an object's own active flag goes off (object pools keep their free lists so).
class HideListener {
 public:
  virtual void ObjectHidden(GameObject& object) = 0;

 protected:
  ~HideListener() = default;
};

/// One object of a scene.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Own flag and every parent's flag.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object. Components whose state changes get OnEnable/OnDisable
  /// (parents before children); hiding stops the routines of the object and its children.
  void SetActive(bool active);
  /// The one listener told when SetActive(false) turns the own flag off (nullptr: none). The
  /// listener must outlive the object or clear itself first. Copies do not inherit it.
  HideListener* GetHideListener() const { return hideListener_; }
  void SetHideListener(HideListener* listener) { hideListener_ = listener; }

  /// Physics layer 0..15 (values outside are clamped).
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  GameObject* Parent() const { return parent_; }
  /// Moves the object under `parent` (nullptr: a root of its scene). With
  /// `worldPositionStays` the world placement is kept, otherwise the local one.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  GameObject& Child(size_t index) const { return *children_.at(index); }
  /// Index among the parent's children (or the scene's roots).
  size_t SiblingIndex() const;
  /// True when `ancestor` is this object or one of its parents.
  bool IsChildOf(const GameObject& ancestor) const;

  /// The first direct child with this name, or nullptr.
  GameObject* FindChild(std::string_view name) const;
  /// A descendant by a path of names separated by '/' ("Canvas/Panel/Title"), or nullptr.
  GameObject* Find(std::string_view path) const;

  /// Creates a component of type T with `args` and attaches it. On a live object it gets
  /// Awake at once, then OnEnable when active; Start comes before its next update.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  /// Attaches an already made component (used by copies and factories).
  Component& AttachComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
  }

  /// The first component of type T (or derived from it) that is not being destroyed. The
  /// answer is remembered per type until the object's components change.
  template <class T>
  T* GetComponent() const {
    const void* key = &LookupKey<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
        found = t;
        break;
      }
    }
    lookups_.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    CollectComponents(out);
    return out;
  }
  /// Components of type T on this object and all descendants, depth first in child order.
  /// Inactive objects are skipped unless `includeInactive`.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// T on this object or the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Starts a routine owned by the object itself (stops when it is hidden or destroyed).
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops every routine owned by this object or by one of its components.
  void StopAllCoroutines();

  const LifeToken& Life() const { return life_; }
  /// Destroy() was asked for this object or a parent; it goes at the end of the frame.
  bool IsDestroying() const;
  /// Creation number, unique in its scene; gives the deterministic order of updates.
  uint64_t Order() const { return order_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Physics2D;
  friend struct ComponentAccess;

  GameObject(Scene& scene, std::string name, uint64_t order);
  Component& Attach(std::unique_ptr<Component> component);
  /// The components were added, removed or one was asked to go: lookups start over.
  void ComponentsChanged();

  /// One remembered GetComponent answer; `key` names the type (the address of LookupKey<T>).
  struct Lookup {
    const void* key;
    void* found;
  };
  template <class T>
  static inline const char LookupKey = 0;
  void RefreshActiveState(bool notify);
  void NotifyTransformChanged();
  template <class T>
  void CollectComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) out.push_back(t);
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    CollectComponents(out);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_;
  uint64_t order_;
  Transform transform_;
  LifeToken life_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // being built by a copy or template: hooks wait
  bool destroying_ = false;
  int ownedRoutines_ = 0;  // routines owned by the object or its components
  HideListener* hideListener_ = nullptr;
  BodyRecord* physicsBody_ = nullptr;  // the physics world's record of this object's colliders
  size_t dirtySlot_ = 0;               // index in the physics world's list of moved objects
  bool physicsDirty_ = false;  // moved (or changed layer) since the physics world last synced
};

/// During a copy of a hierarchy: the copy of each original object and component, so that
/// components can point their references at the copies.
class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }
  GameObject* Find(const GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
  }
  Component* Find(const Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? nullptr : it->second;
  }
  /// Re-points `ref` when its target was copied; leaves outside references alone.
  template <class T>
  void Remap(Ref<T>& ref) const {
    T* target = ref.Get();
    if (target == nullptr) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      if (GameObject* copy = Find(static_cast<const GameObject*>(target))) ref = Ref<T>(copy);
    } else {
      if (Component* copy = Find(static_cast<const Component*>(target))) {
        ref = Ref<T>(static_cast<T*>(copy));
      }
    }
  }
  template <class T>
  void Remap(T*& ptr) const {
    if (ptr == nullptr) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      if (GameObject* copy = Find(static_cast<const GameObject*>(ptr))) ptr = static_cast<T*>(copy);
    } else {
      if (Component* copy = Find(static_cast<const Component*>(ptr))) ptr = static_cast<T*>(copy);
    }
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace bw::engine
