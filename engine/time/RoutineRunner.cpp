/*
 * Steps one scene's coroutines. Start files a routine in the ordered list, the id map and its
 * owner's linked list, then resumes it to its first wait; Arm records when that wait is over, and
 * ResumeFrame or ResumeFixedStep continue it once the clock has passed that point. Ending goes
 * through Kill, which unlinks the entry and destroys its frame but leaves the entry in the list,
 * marked dead. depth_ counts the passes in progress, and compaction waits until it is zero, so
 * indexes and entry references held further up the stack stay usable.
 */
#include "engine/time/RoutineRunner.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/scene/ComponentAccess.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameClock.h"

namespace bw::engine {

RoutineRunner::~RoutineRunner() {
  depth_ = 1;  // nothing below may compact while frames are destroyed
  for (auto& e : entries_) {
    if (e->dead) continue;
    e->dead = true;  // before its frame goes: the frame's destructors may stop routines
    if (Routine::Handle h = std::exchange(e->root, {})) h.destroy();
  }
  entries_.clear();
  byId_.clear();
  byOwner_.clear();
}

void RoutineRunner::ReportError(const std::exception_ptr& error) {
  if (!error) return;
  // A failing routine ends; the frame loop goes on.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "routine ended with an error: %s\n", ex.what());
  } catch (...) {
    std::fprintf(stderr, "routine ended with an unknown error\n");
  }
}

// Follows the child links to the innermost awaited routine, the one that is suspended on a wait.
// Resuming the root instead would continue it before its child has ended. A child that ends clears
// its parent's link, so the next call stops at the parent.
Routine::Handle RoutineRunner::Leaf(Routine::Handle root) {
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

RoutineHandle RoutineRunner::Start(GameObject& object, Component* component, Routine routine) {
  if (!routine.Valid() || !object.ActiveInHierarchy() || object.IsDestroying()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->root = routine.Release();
  entry->object = Ref<GameObject>(object);
  entry->owner = &object;
  entry->component = component;
  entry->componentRef = Ref<Component>(component);
  // The entry lives on the heap, so this reference survives the vector growing when the routine
  // itself starts others.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  byId_.emplace(e.id, &e);
  OwnerList& owned = byOwner_[&object];
  e.ownerPrev = owned.last;
  (owned.last != nullptr ? owned.last->ownerNext : owned.first) = &e;
  owned.last = &e;
  ++ComponentAccess::OwnedRoutines(object);
  // Copied out before the first run: if the routine ends there, Resume may compact the list and
  // free the entry behind e.
  const RoutineHandle handle{e.id};
  Resume(e);
  return handle;
}

void RoutineRunner::Resume(Entry& e) {
  if (e.dead || e.running) return;
  e.running = true;
  ++depth_;
  Leaf(e.root).resume();
  --depth_;
  // Cleared before the Kill below, which would otherwise only set stopRequested again and leave
  // the frame alive.
  e.running = false;
  if (e.root.done() || e.stopRequested) {
    ReportError(e.root.promise().error);
    Kill(e);
    MaybeCompact();
    return;
  }
  Arm(e);
}

// Stamps the wait with the current counts; the resume passes need strictly larger ones. A
// WaitFrame met in frame 10 is thus due in frame 11 at the earliest, and a WaitSeconds(1.5) met at
// time 5.0 gets resumeAt 6.5.
void RoutineRunner::Arm(Entry& e) {
  const auto& p = Leaf(e.root).promise();
  e.readyFrame = clock_->FrameCount();
  e.readyFixedStep = clock_->FixedStepCount();
  e.resumeAt = p.waitKind == RoutineWaitKind::Seconds ? clock_->Time() + p.waitSeconds : 0.0;
  e.waitKind = p.waitKind;
}

void RoutineRunner::Kill(Entry& e) {
  if (e.dead) return;
  if (e.running) {
    e.stopRequested = true;  // the frame is executing; it goes when it next suspends
    return;
  }
  e.dead = true;
  ++deadCount_;
  byId_.erase(e.id);
  auto owned = byOwner_.find(e.owner);
  if (owned != byOwner_.end()) {
    OwnerList& list = owned->second;
    (e.ownerPrev != nullptr ? e.ownerPrev->ownerNext : list.first) = e.ownerNext;
    (e.ownerNext != nullptr ? e.ownerNext->ownerPrev : list.last) = e.ownerPrev;
    if (list.first == nullptr) byOwner_.erase(owned);
  }
  e.ownerPrev = e.ownerNext = nullptr;
  if (GameObject* o = e.object.Get()) --ComponentAccess::OwnedRoutines(*o);
  // The frame goes last, when no index mentions the entry, because destructors of its locals may
  // stop other routines. Destroying the root also frees the routines it awaits: the awaiter inside
  // each parent frame owns its child.
  Routine::Handle h = std::exchange(e.root, {});
  if (h) h.destroy();
}

void RoutineRunner::MaybeCompact() {
  // With 65 dead entries, a list of 129 is swept (130 > 129) and one of 130 is not.
  if (depth_ == 0 && deadCount_ > 64 && deadCount_ * 2 > entries_.size()) Compact();
}

void RoutineRunner::Compact() {
  if (deadCount_ == 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead; }),
                 entries_.end());
  deadCount_ = 0;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (!handle) return;
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  ++depth_;  // a frame's destructors may stop more; entries stay in place meanwhile
  Kill(*it->second);
  --depth_;
  MaybeCompact();
}

template <class Match>
void RoutineRunner::StopOwned(const GameObject& object, Match&& match) {
  auto owned = byOwner_.find(&object);
  if (owned == byOwner_.end()) return;
  // Matches are collected first because Kill unlinks entries and may erase the owner's list during
  // the walk. If killing one ends another collected here, the raised depth_ keeps that entry
  // allocated and its own Kill returns at once.
  std::vector<Entry*> doomed;
  for (Entry* e = owned->second.first; e != nullptr; e = e->ownerNext) {
    if (match(*e)) doomed.push_back(e);
  }
  ++depth_;
  for (Entry* e : doomed) Kill(*e);
  --depth_;
  MaybeCompact();
}

void RoutineRunner::StopOwnedBy(const GameObject& object) {
  StopOwned(object, [&](const Entry& e) { return e.object.Get() == &object; });
}

void RoutineRunner::StopOwnedBy(const Component& component) {
  if (!component.ComponentAttached()) return;
  StopOwned(component.Object(), [&](const Entry& e) { return e.component == &component; });
}

void RoutineRunner::StopAll() {
  ++depth_;
  // The size is read again each turn, so routines started by a dying frame are stopped too.
  for (size_t i = 0; i < entries_.size(); ++i) Kill(*entries_[i]);
  --depth_;
  MaybeCompact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  // A routine told to stop while it executes counts as ended, though its entry stays until it
  // suspends.
  return it != byId_.end() && !it->second->stopRequested;
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(byId_.begin(), byId_.end(), [](auto& e) { return !e.second->stopRequested; }));
}

void RoutineRunner::ResumeFixedStep() {
  const uint64_t step = clock_->FixedStepCount();
  ++depth_;
  // Indexes, not iterators, because a resumed routine may start others and grow the vector. The
  // fixed n leaves those out of this pass; they have already run to their first wait.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (e.waitKind == RoutineWaitKind::FixedStep && e.readyFixedStep < step) {
      Resume(e);
    }
  }
  --depth_;
  MaybeCompact();
}

void RoutineRunner::ResumeFrame() {
  const uint64_t frame = clock_->FrameCount();
  const double now = clock_->Time();
  ++depth_;
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    const auto kind = e.waitKind;
    // The frame test makes even WaitSeconds(0) wait for a later frame. The 1e-7 absorbs rounding
    // in the summed time, so 6.49999995 satisfies a resumeAt of 6.5.
    const bool due =
        (kind == RoutineWaitKind::Frame && e.readyFrame < frame) ||
        (kind == RoutineWaitKind::Seconds && e.readyFrame < frame && now + 1e-7 >= e.resumeAt) ||
        (kind == RoutineWaitKind::None && e.readyFrame < frame);
    if (due) Resume(e);
  }
  --depth_;
  if (depth_ == 0) Compact();  // the one sweep of the frame
}

}  // namespace bw::engine
