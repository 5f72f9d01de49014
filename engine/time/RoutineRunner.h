#pragma once
// Runs the timed routines of one scene: resumes each when its wait is over and drops the
// routines of owners that are hidden or destroyed.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace bw::engine {

class GameObject;
class FrameClock;

/// The scheduler of a scene's routines. Order of resumption is start order. Routines are also
/// indexed by id and by owner object, so stopping costs what the owner runs, not what the
/// scene ever ran; ended entries are dropped in one sweep per frame.
class RoutineRunner {
 public:
  explicit RoutineRunner(const FrameClock& clock) : clock_(&clock) {}
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  /// Starts `routine` owned by `object` (and, when given, by `component` on it). The routine
  /// runs at once up to its first wait. The owner must be active in the hierarchy.
  RoutineHandle Start(GameObject& object, Component* component, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops every routine whose owner object is `object` (component-owned ones included).
  void StopOwnedBy(const GameObject& object);
  void StopOwnedBy(const Component& component);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  /// Resumes routines whose WaitFixedStep is over (called after each fixed step's physics).
  void ResumeFixedStep();
  /// Resumes routines waiting for a frame or for time (called after Update).
  void ResumeFrame();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle root;
    Ref<GameObject> object;
    const GameObject* owner = nullptr;  // identity of `object`, the key of byOwner_
    Entry* ownerPrev = nullptr;         // neighbours among the owner's entries
    Entry* ownerNext = nullptr;
    const Component* component = nullptr;  // identity only; validity via object
    Ref<Component> componentRef;
    double resumeAt = 0.0;
    RoutineWaitKind waitKind = RoutineWaitKind::None;  // the leaf's, as it last suspended
    uint64_t readyFrame = 0;                           // resume in a frame after this one
    uint64_t readyFixedStep = 0;                       // resume in a fixed step after this one
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  void Resume(Entry& entry);
  void Arm(Entry& entry);
  void Kill(Entry& entry);
  /// Stops the owner's routines that `match` accepts, in start order.
  template <class Match>
  void StopOwned(const GameObject& object, Match&& match);
  /// Drops ended entries when they outnumber the running ones (frames sweep every time).
  void MaybeCompact();
  void Compact();
  static Routine::Handle Leaf(Routine::Handle root);
  static void ReportError(const std::exception_ptr& error);

  const FrameClock* clock_;
  std::vector<std::unique_ptr<Entry>> entries_;  // start order; ended ones until Compact
  std::unordered_map<uint64_t, Entry*> byId_;    // entries not yet ended
  /// Per owner object: the first and last of its entries not yet ended (linked in start order).
  struct OwnerList {
    Entry* first = nullptr;
    Entry* last = nullptr;
  };
  std::unordered_map<const GameObject*, OwnerList> byOwner_;
  size_t deadCount_ = 0;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while resuming: removal waits for Compact
};

}  // namespace bw::engine
