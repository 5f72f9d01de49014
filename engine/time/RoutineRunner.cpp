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
    if (!e->dead && e->root) e->root.destroy();
    e->dead = true;
  }
  entries_.clear();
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
  entry->component = component;
  entry->componentRef = Ref<Component>(component);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++ComponentAccess::OwnedRoutines(object);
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
  e.running = false;
  if (e.root.done() || e.stopRequested) {
    ReportError(e.root.promise().error);
    Kill(e);
    if (depth_ == 0) Compact();
    return;
  }
  Arm(e);
}

void RoutineRunner::Arm(Entry& e) {
  const auto& p = Leaf(e.root).promise();
  e.readyFrame = clock_->FrameCount();
  e.readyFixedStep = clock_->FixedStepCount();
  e.resumeAt = p.waitKind == RoutineWaitKind::Seconds ? clock_->Time() + p.waitSeconds : 0.0;
}

void RoutineRunner::Kill(Entry& e) {
  if (e.dead) return;
  if (e.running) {
    e.stopRequested = true;  // the frame is executing; it goes when it next suspends
    return;
  }
  e.dead = true;
  if (GameObject* o = e.object.Get()) --ComponentAccess::OwnedRoutines(*o);
  Routine::Handle h = std::exchange(e.root, {});
  if (h) h.destroy();
}

void RoutineRunner::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead; }),
                 entries_.end());
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id == handle.id) Kill(*e);
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopOwnedBy(const GameObject& object) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.object.Get() == &object) Kill(e);
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopOwnedBy(const Component& component) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.component == &component) Kill(e);
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i) Kill(*entries_[i]);
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](auto& e) { return e->id == handle.id && !e->dead && !e->stopRequested; });
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](auto& e) { return !e->dead && !e->stopRequested; }));
}

void RoutineRunner::ResumeFixedStep() {
  const uint64_t step = clock_->FixedStepCount();
  ++depth_;
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (Leaf(e.root).promise().waitKind == RoutineWaitKind::FixedStep && e.readyFixedStep < step) {
      Resume(e);
    }
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::ResumeFrame() {
  const uint64_t frame = clock_->FrameCount();
  const double now = clock_->Time();
  ++depth_;
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    const auto kind = Leaf(e.root).promise().waitKind;
    const bool due =
        (kind == RoutineWaitKind::Frame && e.readyFrame < frame) ||
        (kind == RoutineWaitKind::Seconds && e.readyFrame < frame && now + 1e-7 >= e.resumeAt) ||
        (kind == RoutineWaitKind::None && e.readyFrame < frame);
    if (due) Resume(e);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

}  // namespace bw::engine
