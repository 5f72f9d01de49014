/*
 * Plays named clips on a clock and hands their timed events to the receivers on the same object.
 * Play picks a clip and rewinds the clock and the event cursor; Advance moves the clock, fires
 * what it passed, then loops, chains or holds.
 */
#include "battle/BattleAnimator.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace bw {

BattleAnimator::BattleAnimator(std::vector<AnimationClip> clips) {
  for (auto& clip : clips) {
    // Advance walks the events with a single cursor, so they must be in time order; the stable
    // sort keeps equal times in their given order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  clips_ = std::make_shared<const std::vector<AnimationClip>>(std::move(clips));
}

const AnimationClip* BattleAnimator::FindClip(std::string_view name) const {
  for (const auto& clip : *clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void BattleAnimator::Play(std::string_view name) {
  current_ = FindClip(name);
  time_ = 0.0f;
  nextEvent_ = 0;
}

void BattleAnimator::Fire(const AnimationEvent& event) {
  // Receivers may hide the object or play another clip; stop when that happens.
  for (const auto& c : Object().Components()) {
    if (c->IsDestroying()) continue;
    if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) r->OnAnimationEvent(event);
  }
}

void BattleAnimator::Advance(float dt) {
  if (current_ == nullptr || dt <= 0.0f) return;
  time_ += dt;
  for (int guard = 0; guard < 64 && current_ != nullptr; ++guard) {
    const AnimationClip* clip = current_;
    while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= time_) {
      const AnimationEvent& event = clip->events[nextEvent_++];
      Fire(event);
      if (current_ != clip || !Object().ActiveInHierarchy()) return;  // a receiver changed it
    }
    if (time_ < clip->length) return;
    if (clip->loop) {
      // With a looping clip of length 1.0, 0.9 plus a step of 0.3 gives 1.2, so 0.2 carries into
      // the next pass.
      time_ -= clip->length;
      nextEvent_ = 0;
      if (clip->length <= 0.0f) return;
    } else if (!clip->next.empty()) {
      const float over = time_ - clip->length;
      Play(clip->next);
      time_ = over;
    } else {
      time_ = clip->length;
      return;
    }
  }
}

}  // namespace bw
