#pragma once
// A scene: the root objects, the clock, the fixed step, the physics world, the routines and
// the randomness, and the frame loop that drives them in a fixed order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookList.h"
#include "engine/time/FixedStepAccumulator.h"
#include "engine/time/FrameClock.h"
#include "engine/time/RoutineRunner.h"

namespace bw::engine {

class Physics2D;
class ObjectTemplate;

/// Settings a scene is made with.
struct SceneOptions {
  float fixedDeltaTime = FrameClock::Default_Fixed_Delta_Time;
  int maxFixedStepsPerFrame = 8;
  uint64_t randomSeed = 0x5eed;
};

/// One scene of the game. Tick(frameDt) runs a frame:
///   1. Start for components added since the last frame;
///   2. for each fixed step due (0.02 s by default): FixedUpdate of active components, the
///      physics step, trigger callbacks, routines waiting for a fixed step;
///   3. Start for components added during the fixed steps, Update, routines waiting for a
///      frame or for time, LateUpdate;
///   4. destruction of the objects and components Destroy() was asked for.
/// Every list runs in creation order.
class Scene {
 public:
  explicit Scene(std::string name = "", SceneOptions options = {});
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  /// Destroys every object (components get OnDisable and OnDestroy) and every routine.
  ~Scene();

  const std::string& Name() const { return name_; }

  /// A new active object with no components, under `parent` or as a root.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A deep copy of `original` (components copied through Clone()) under `parent`, or
  /// beside the original's parent when `parent` is null, keeping the world placement.
  /// Throws std::runtime_error naming the component kind that cannot be copied.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Destroys the object with its children at the end of the frame (at once when no frame
  /// is running). Its routines stop now.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  size_t RootCount() const { return roots_.size(); }
  GameObject& Root(size_t index) const { return *roots_.at(index); }
  /// A root object by name, or a descendant by path ("Canvas/Panel/Title").
  GameObject* Find(std::string_view path) const;
  /// The first component of type T on any object (active or not), in tree order.
  template <class T>
  T* FindComponent() const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
      auto part = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  /// Runs one frame of `frameDt` seconds of real time.
  void Tick(float frameDt);
  bool InFrame() const { return inFrame_; }

  FrameClock& Clock() { return clock_; }
  const FrameClock& Clock() const { return clock_; }
  FixedStepAccumulator& FixedSteps() { return accumulator_; }
  RoutineRunner& Routines() { return routines_; }
  Physics2D& Physics() { return *physics_; }
  IRandom& Random() { return *random_; }
  /// Replaces the scene's randomness (tests inject a seeded or scripted one).
  void SetRandom(std::unique_ptr<IRandom> random);

  /// Increases whenever any transform in the scene changes (physics syncs on it).
  uint64_t TransformEpoch() const { return transformEpoch_; }
  /// Changes whenever an object changes parent, an object's components change or an object
  /// leaves the scene, so that references found by walking the tree can be kept until it
  /// moves. No two scenes share a value (a cache can hold one scene's answer and its epoch).
  uint64_t StructureEpoch() const { return structureEpoch_; }
  /// Every component of type T (or derived from it) on any object, active or not, in tree
  /// order, as FindComponents<T>(true) gives it; the list is kept until the structure changes.
  template <class T>
  class ComponentList {
   public:
    const std::vector<T*>& Of(const Scene& scene) {
      if (epoch_ != scene.StructureEpoch()) {
        found_ = scene.FindComponents<T>(true);
        epoch_ = scene.StructureEpoch();
      }
      return found_;
    }

   private:
    std::vector<T*> found_;
    uint64_t epoch_ = 0;
  };

  /// Whether anything draws this scene (on unless told otherwise). Components whose work is
  /// only for the picture skip it while off and catch up when it comes back on.
  bool Drawn() const { return drawn_; }
  void SetDrawn(bool drawn) { drawn_ = drawn; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class TemplateLibrary;
  friend struct ComponentAccess;

  GameObject& NewObject(std::string name, GameObject* parent);
  void Register(Component& component);
  void RunStarts();
  void RunFixedStep();
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void StructureChanged();
  void AddToHookList(int hook, Component& component);
  void RemoveFromHookList(int hook, Component& component);
  /// Runs `hook` for every runnable component of its list (Start first where due).
  template <class Hook>
  void RunHook(int list, bool startWhenDue, Hook&& hook);
  /// Awake for every component of a freshly built tree, then OnEnable where active.
  void FinishConstruction(GameObject& root);
  /// A new object whose components wait for FinishConstruction (template building).
  GameObject& BeginConstruction(std::string name, GameObject* parent);
  /// Drops an object still under construction without running any hook.
  void AbortConstruction(GameObject& root);
  GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneMap& map);

  std::string name_;
  FrameClock clock_;
  FixedStepAccumulator accumulator_;
  std::unique_ptr<IRandom> random_;
  std::unique_ptr<Physics2D> physics_;
  RoutineRunner routines_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  /// Per hook (fixed update, update, late update): the active and enabled components that
  /// may override it, in creation order.
  HookList hookLists_[3];
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  uint64_t nextOrder_ = 1;
  uint64_t transformEpoch_ = 0;
  uint64_t structureEpoch_ = 0;
  bool drawn_ = true;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

}  // namespace bw::engine
