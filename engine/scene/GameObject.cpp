/*
 * Keeps the scene tree consistent: who owns an object, whether it is active and which components
 * hear about it. Ownership moves between the scene's roots and the parents' child lists. A change
 * of flag or parent ends in RefreshActiveState(), which works down the tree and syncs components
 * through ComponentAccess. Transform and layer changes mark the object for physics.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/ComponentAccess.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

GameObject::GameObject(Scene& scene, std::string name, uint64_t order)
    : scene_(&scene), name_(std::move(name)), order_(order), transform_(*this) {}

GameObject::~GameObject() {
  life_.Kill();
  if (physicsDirty_) scene_->Physics().ForgetDirty(*this);
  // Children and components go with the object; the scene removed them from its lists.
  children_.clear();
  // Children go first; left to member destruction, the components would go before them.
  components_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Before the hooks run (they may destroy the object); the listener only takes note.
  if (!active && hideListener_ != nullptr) hideListener_->ObjectHidden(*this);
  RefreshActiveState(!constructing_);
}

// Reads the parent's cached flag, so the parent must be up to date first. A child whose own flag
// is on goes inactive with its parent and comes back with it.
void GameObject::RefreshActiveState(bool notify) {
  const bool parentActive = parent_ == nullptr ? true : parent_->activeInHierarchy_;
  const bool now = activeSelf_ && parentActive && !constructing_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (notify) {
      if (!now && ownedRoutines_ > 0) scene_->Routines().StopOwnedBy(*this);
      // Snapshot: hooks may add components to this object.
      std::vector<Component*> comps;
      comps.reserve(components_.size());
      for (auto& c : components_) comps.push_back(c.get());
      for (Component* c : comps) ComponentAccess::SyncEnabled(*c);
    }
  }
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& child : children_) kids.push_back(child.get());
  for (GameObject* child : kids) {
    // A hook may have moved the child elsewhere; SetParent() has then refreshed it already.
    if (child->parent_ == this) child->RefreshActiveState(notify);
  }
}

void GameObject::SetLayer(int layer) {
  const int clamped = std::clamp(layer, 0, 15);
  if (clamped == layer_) return;
  layer_ = clamped;
  // Not a transform change: queries pick the new layer up with the next placement change,
  // the physics step always does.
  if (!physicsDirty_) scene_->Physics().MarkDirty(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf() also counts the object itself, so neither it nor a descendant can become the
  // parent, which would make a cycle.
  if (parent != nullptr && (parent->IsChildOf(*this) || parent->scene_ != scene_)) return;
  const Vec3 worldPos = transform_.Position();
  const float worldRot = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();

  auto& from = parent_ == nullptr ? scene_->roots_ : parent_->children_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;  // detached (being built)
  // Ownership is taken out before the erase, which would otherwise destroy this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  auto& to = parent == nullptr ? scene_->roots_ : parent->children_;
  to.push_back(std::move(self));
  parent_ = parent;
  scene_->StructureChanged();

  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 ps = parent == nullptr ? Vec3{1, 1, 1} : parent->transform_.LossyScale();
    // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent scale keeps the world
    // value instead of dividing by zero.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.SetLocalScale(
        {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  } else {
    NotifyTransformChanged();
  }
  RefreshActiveState(!constructing_);
}

size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ == nullptr ? scene_->roots_ : parent_->children_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  // Not in the list: 0, the same answer as for the first sibling.
  return 0;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name && !child->destroying_) return child.get();
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" finds the same as "A/B", and an empty path returns this
    // object.
    if (!part.empty()) current = current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  ComponentAccess::SetObject(c, this);
  components_.push_back(std::move(component));
  // Drops remembered lookups, including a null answer for the type just added.
  ComponentsChanged();
  if (!constructing_) {
    scene_->Register(c);
    ComponentAccess::Awake(c);
    // Must follow Awake(): SyncEnabled() treats a component not yet awoken as disabled, so
    // OnEnable would not run.
    ComponentAccess::SyncEnabled(c);
  }
  return c;
}

void GameObject::NotifyTransformChanged() {
  ++scene_->transformEpoch_;
  if (!physicsDirty_) scene_->Physics().MarkDirty(*this);
}

bool GameObject::IsDestroying() const { return destroying_; }

void GameObject::ComponentsChanged() {
  lookups_.clear();
  scene_->StructureChanged();
}

RoutineHandle GameObject::StartCoroutine(Routine routine) {
  return scene_->Routines().Start(*this, nullptr, std::move(routine));
}

void GameObject::StopAllCoroutines() {
  // The count covers the components' routines too, so zero means there is nothing to stop.
  if (ownedRoutines_ > 0) scene_->Routines().StopOwnedBy(*this);
}

}  // namespace bw::engine
