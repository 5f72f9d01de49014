/*
 * Owns the tree of objects, numbers objects and components from one counter, and drives the hooks
 * frame by frame. Copies and templates stay flagged as constructing until FinishConstruction
 * registers their components and wakes them. Enabling or disabling a component updates the hook
 * lists that RunHook walks. Destroy only marks and queues while a frame runs, and FlushDestroys
 * does the freeing at the frame's end, so a hook can destroy its own object without pulling it
 * from under the running pass.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>
#include <typeinfo>

#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentAccess.h"

namespace bw::engine {

namespace {

// Shared by every scene, so that a structure epoch never repeats, not even in another scene.
std::atomic<uint64_t> lastStructureEpoch{0};

}  // namespace

Scene::Scene(std::string name, SceneOptions options)
    : name_(std::move(name)),
      accumulator_(options.fixedDeltaTime, options.maxFixedStepsPerFrame),
      random_(std::make_unique<SeededRandom>(options.randomSeed)),
      physics_(std::make_unique<Physics2D>(*this)),
      routines_(clock_) {
  clock_.SetFixedDeltaTime(options.fixedDeltaTime);
  StructureChanged();
}

// Relaxed order is enough because only uniqueness matters. The first value handed out is 1, so a
// ComponentList, whose epoch_ starts at 0, fills itself on first use.
void Scene::StructureChanged() {
  structureEpoch_ = lastStructureEpoch.fetch_add(1, std::memory_order_relaxed) + 1;
}

Scene::~Scene() {
  // From here on EnabledStateChanged returns early: the hook lists are emptied in one go instead
  // of component by component.
  tearingDown_ = true;
  routines_.StopAll();
  for (auto& list : hookLists_) list.Clear();
  // Last root first, so that later objects (which may refer to earlier ones) go first.
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

void Scene::SetRandom(std::unique_ptr<IRandom> random) {
  if (random) random_ = std::move(random);
}

GameObject& Scene::NewObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextOrder_++));
  GameObject& obj = *owned;
  obj.parent_ = parent;
  (parent == nullptr ? roots_ : parent->children_).push_back(std::move(owned));
  return obj;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr && &parent->GetScene() != this) parent = nullptr;
  GameObject& obj = NewObject(std::move(name), parent);
  if (parent != nullptr) ComponentAccess::Constructing(obj) = parent->constructing_;
  obj.RefreshActiveState(false);
  return obj;
}

void Scene::Register(Component& component) { ComponentAccess::Order(component) = nextOrder_++; }

void Scene::AddToHookList(int hook, Component& component) { hookLists_[hook].Add(component); }

void Scene::RemoveFromHookList(int hook, Component& component) {
  hookLists_[hook].Remove(component);
}

void ComponentAccess::EnabledStateChanged(Component& c) {
  Scene& scene = c.GetScene();
  if (scene.tearingDown_) return;
  for (int h = 0; h < Component::Hook_Count; ++h) {
    if (!c.enabledState_) {
      scene.RemoveFromHookList(h, c);
    } else if ((c.noHooks_ & (1u << h)) == 0) {
      scene.AddToHookList(h, c);
    }
  }
}

GameObject* Scene::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map) {
  GameObject& copy = NewObject(original.name_, parent);
  copy.constructing_ = true;
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.CopyLocalFrom(original.transform_);
  // Added before anything below can throw, so that Instantiate can find the partial copy through
  // the map and drop it.
  map.Add(&original, &copy);
  for (const auto& c : original.components_) {
    if (c->destroying_) continue;
    std::unique_ptr<Component> clone = c->Clone();
    if (!clone) {
      throw std::runtime_error(std::string("cannot copy object '") + original.name_ +
                               "': component kind " + typeid(*c).name() + " has no Clone()");
    }
    map.Add(c.get(), clone.get());
    copy.Attach(std::move(clone));
  }
  for (const auto& child : original.children_) {
    if (!child->destroying_) CopyTree(*child, &copy, map);
  }
  return &copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  const Vec3 worldPos = original.transform_.Position();
  const float worldRot = original.transform_.Rotation();
  GameObject* target = parent != nullptr ? parent : original.parent_;
  if (target != nullptr && target->scene_ != this) target = nullptr;
  CloneMap map;
  GameObject* copy = nullptr;
  try {
    copy = CopyTree(original, target, map);
  } catch (...) {
    if (GameObject* made = map.Find(&original)) AbortConstruction(*made);
    throw;
  }
  // References inside the copy point at the copy's own objects.
  std::vector<GameObject*> stack{copy};
  // Done after the whole tree is copied, because a component may refer to an object copied later
  // than itself.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->RemapReferences(map);
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  // CopyTree kept the local placement, which means something else under another parent. Local x 2
  // under a parent at 3 is world 5; under an unrotated, unscaled parent at 10, SetPosition writes
  // local -5 to stay at 5. This comes before FinishConstruction so that Awake sees the final
  // placement.
  copy->transform_.SetPosition(worldPos);
  copy->transform_.SetRotation(worldRot);
  FinishConstruction(*copy);
  return *copy;
}

GameObject& Scene::BeginConstruction(std::string name, GameObject* parent) {
  if (parent != nullptr && &parent->GetScene() != this) parent = nullptr;
  GameObject& obj = NewObject(std::move(name), parent);
  obj.constructing_ = true;
  obj.RefreshActiveState(false);
  return obj;
}

void Scene::AbortConstruction(GameObject& root) {
  // Its components were never registered, so no hook runs and no list refers to them.
  auto& list = root.parent_ == nullptr ? roots_ : root.parent_->children_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &root; }),
             list.end());
  StructureChanged();
}

// Works in separate sweeps over the tree: first the creation numbers, then every Awake, then
// SyncEnabled. A component's number is its key in the hook lists, so it has to be set before the
// component can enter one.
void Scene::FinishConstruction(GameObject& root) {
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Children are pushed in reverse so that they pop in order: a root with A (which has child A1)
    // and B gives root, A, A1, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  for (GameObject* o : order) {
    o->constructing_ = false;
    for (auto& c : o->components_) Register(*c);
  }
  root.RefreshActiveState(false);
  for (GameObject* o : order) {
    // Indexed, with size() read again each round, since an Awake that adds a component can
    // reallocate components_.
    for (size_t i = 0; i < o->components_.size(); ++i) ComponentAccess::Awake(*o->components_[i]);
  }
  for (GameObject* o : order) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      ComponentAccess::SyncEnabled(*o->components_[i]);
    }
  }
}

namespace {

void MarkDestroying(GameObject& o, std::vector<GameObject*>& out) {
  ComponentAccess::Destroying(o) = true;
  out.push_back(&o);
  for (size_t i = 0; i < o.ChildCount(); ++i) MarkDestroying(o.Child(i), out);
}

}  // namespace

void Scene::Destroy(GameObject& object) {
  if (&object.GetScene() != this || object.destroying_) return;
  std::vector<GameObject*> subtree;
  MarkDestroying(object, subtree);
  for (GameObject* o : subtree) o->StopAllCoroutines();
  if (inFrame_) {
    // The queue holds weak references, so an object already freed by the time of the flush is
    // skipped.
    pendingDestroy_.emplace_back(object);
  } else {
    DestroyNow(object);
  }
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  component.Object().ComponentsChanged();
  routines_.StopOwnedBy(component);
  if (inFrame_) {
    pendingComponentDestroy_.emplace_back(component);
  } else {
    DestroyComponentNow(component);
  }
}

void Scene::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  // Marked again, since the destructor comes here without going through Destroy, and children may
  // have been added after a queued request.
  MarkDestroying(object, subtree);
  for (GameObject* o : subtree) {
    if (ComponentAccess::OwnedRoutines(*o) > 0) routines_.StopOwnedBy(*o);
  }
  // Hooks first (OnDisable, then OnDestroy), while every object is still in place.
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      ComponentAccess::ForceDisable(*o->components_[i]);
    }
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      ComponentAccess::OnDestroy(*o->components_[i]);
    }
  }
  auto& list = object.parent_ == nullptr ? roots_ : object.parent_->children_;
  // From the back: teardown goes last to first, and recent objects go soonest.
  auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &object; });
  // A reverse iterator's base() is one element further on. For B in A, B, C, it.base() is C and
  // std::next(it).base() is B.
  if (it != list.rend()) list.erase(std::next(it).base());  // frees it, its children, components
  StructureChanged();
}

void Scene::DestroyComponentNow(Component& component) {
  GameObject& owner = component.Object();
  component.destroying_ = true;
  ComponentAccess::ForceDisable(component);
  ComponentAccess::OnDestroy(component);
  auto& list = owner.components_;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; }),
      list.end());
  owner.ComponentsChanged();
}

void Scene::FlushDestroys() {
  // Destroy hooks may ask for more destruction: loop until nothing is left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Taken out first, because the hooks run below may queue more and would otherwise grow the
    // vector being walked. Tick keeps inFrame_ set during the flush, so such requests land in the
    // queue and the outer loop picks them up.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : comps) {
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
  }
}

template <class Hook>
void Scene::RunHook(int h, bool startWhenDue, Hook&& hook) {
  // The pass walks creation order. Components shown during it are reached if they come
  // later, components made during it wait for the next pass.
  HookList& list = hookLists_[h];
  // Numbers only grow, so everything from this value on was registered during the pass. With
  // nextOrder_ at 40, the walk stops at the first component numbered 40 or more.
  const uint64_t madeBefore = nextOrder_;
  // Ends the pass even when a hook throws; otherwise passes_ would not return to 0 and the list
  // would no longer fold.
  struct Pass {
    HookList& list;
    explicit Pass(HookList& l) : list(l) { list.BeginPass(); }
    ~Pass() { list.EndPass(); }
  } pass(list);
  HookList::Cursor cursor;
  while (Component* c = list.Next(cursor)) {
    if (c->CreationOrder() >= madeBefore) break;
    if ((c->noHooks_ & (1u << h)) != 0) {  // started, and its hook is the base one
      RemoveFromHookList(h, *c);
      continue;
    }
    if (!ComponentAccess::Runnable(*c)) continue;
    if (startWhenDue) {
      if (!ComponentAccess::EnsureStarted(*c)) continue;
    } else if (!c->started_) {
      // A pass that does not start components leaves this one for a later fixed update or update
      // pass, which does.
      continue;
    }
    hook(*c);
  }
}

void Scene::RunFixedStep() {
  clock_.BeginFixedStep();
  const float dt = clock_.FixedDeltaTime();
  RunHook(Component::Fixed_Update_Hook, true,
          [dt](Component& c) { ComponentAccess::FixedUpdate(c, dt); });
  physics_->Step(dt);
  routines_.ResumeFixedStep();
  clock_.EndFixedStep();
}

void Scene::Tick(float frameDt) {
  if (inFrame_) return;  // no nested frames
  inFrame_ = true;
  clock_.BeginFrame(frameDt);
  const int steps = accumulator_.Add(static_cast<double>(clock_.DeltaTime()));
  for (int s = 0; s < steps; ++s) RunFixedStep();

  const float dt = clock_.DeltaTime();
  RunHook(Component::Update_Hook, true, [dt](Component& c) { ComponentAccess::Update(c, dt); });
  routines_.ResumeFrame();
  RunHook(Component::Late_Update_Hook, false,
          [dt](Component& c) { ComponentAccess::LateUpdate(c, dt); });
  FlushDestroys();
  inFrame_ = false;
}

// Splits off the first name: "Canvas/Panel/Title" gives the head Canvas and hands Panel/Title to
// that root. The first root of that name not being destroyed decides the answer, even if a later
// root with the same name holds the path.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name_ == head && !root->destroying_) {
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

}  // namespace bw::engine
