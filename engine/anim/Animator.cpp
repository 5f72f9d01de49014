/*
 * Advances the current clip, fires the events that playback passes and then writes the pose to the
 * sprite frame and the target transforms. Events go out through FireRange and Fire, which run
 * outside code that may start another clip or disable this component. Play and Stop therefore
 * change generation_, and an Advance in progress gives up once its remembered value no longer
 * matches.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace bw::engine {
namespace {

constexpr float Time_Epsilon = 1e-5f;  // frame times that add up a hair short still count
constexpr int Max_Loops_Per_Advance = 1000;
const std::string No_Clip;

}  // namespace

// generation_ starts afresh in the copy, since it only guards calls in progress on one object.
Animator::Animator(const Animator& other)
    : ClonableComponent<Animator>(other),
      clips_(other.clips_),
      defaultClip_(other.defaultClip_),
      clip_(other.clip_),
      time_(other.time_),
      cut_(other.cut_),
      loops_(other.loops_),
      speed_(other.speed_),
      finished_(other.finished_),
      spriteFrame_(other.spriteFrame_) {}

void Animator::AddClip(ClipPtr clip) {
  // A clip with the same name is replaced in the map, while one already playing lives on through
  // clip_.
  if (clip) clips_[clip->name] = std::move(clip);
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

bool Animator::Play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  clip_ = it->second;
  time_ = 0.0f;
  // A cut below zero lets an event at time 0 fire, because FireRange skips times equal to its
  // lower bound.
  cut_ = -1.0f;
  loops_ = 0;
  finished_ = false;
  ++generation_;
  // Apply needs the owning object, so before attachment only the playback state is set.
  if (ComponentAttached()) Apply();
  return true;
}

// Transforms keep the values last written; only the sprite frame is reset.
void Animator::Stop() {
  clip_.reset();
  finished_ = false;
  spriteFrame_ = -1;
  ++generation_;
}

void Animator::OnEnable() {
  if (!defaultClip_.empty()) Play(defaultClip_);
}

bool Animator::IsPlaying(const std::string& name) const {
  return clip_ != nullptr && !finished_ && clip_->name == name;
}

bool Animator::IsInState(const std::string& name) const {
  return clip_ != nullptr && clip_->name == name;
}

const std::string& Animator::CurrentClipName() const { return clip_ ? clip_->name : No_Clip; }

float Animator::CurrentStateLength() const {
  if (!clip_) return 0.0f;
  // A 2 second clip at speed 0.5 lasts 4 seconds; at speed 0 the plain length is returned,
  // avoiding a division by zero.
  return speed_ > 0.0f ? clip_->length / speed_ : clip_->length;
}

float Animator::NormalizedTime() const {
  if (!clip_ || clip_->length <= 0.0f) return clip_ && finished_ ? 1.0f : 0.0f;
  // Three whole loops of a 2 second clip plus 0.5 seconds give 3.25.
  return (static_cast<float>(loops_) * clip_->length + time_) / clip_->length;
}

bool Animator::Fire(const AnimationEvent& event, uint64_t generation) {
  if (callback_) callback_(event);
  // Checked after the callback and after each listener, since either may change playback or
  // disable the object; false tells the callers to stop at once.
  if (generation != generation_ || !IsActiveAndEnabled()) return false;
  // Receivers may add or remove components: work on a checked snapshot.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : Object().Components()) {
    if (dynamic_cast<IAnimationEventListener*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  }
  for (auto& ref : receivers) {
    Component* c = ref.Get();
    if (c == nullptr || c->IsDestroying()) continue;
    dynamic_cast<IAnimationEventListener*>(c)->OnAnimationEvent(event);
    if (generation != generation_ || !IsActiveAndEnabled()) return false;
  }
  return true;
}

// Covers times after `after` up to and including `upTo`, so adjoining ranges neither repeat nor
// miss an event.
bool Animator::FireRange(float after, float upTo, uint64_t generation) {
  // Events are sorted; a copy of the clip pointer keeps them alive if a receiver plays
  // another clip.
  const ClipPtr clip = clip_;
  for (const auto& e : clip->events) {
    if (e.time <= after) continue;
    if (e.time > upTo) break;
    if (!Fire(e, generation)) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!clip_ || finished_ || dt <= 0.0f || speed_ <= 0.0f) return;
  const uint64_t generation = generation_;
  const float length = clip_->length;
  time_ += dt * speed_;
  if (clip_->loop && length > 0.0f) {
    int guard = 0;
    // Each pass fires the rest of the clip before wrapping. With length 1, moving from 0.9 to 1.2
    // fires up to 1, then restarts at 0.2. The guard bounds the work when a step spans a great
    // many loops.
    while (time_ + Time_Epsilon >= length && guard++ < Max_Loops_Per_Advance) {
      if (!FireRange(cut_, length, generation)) return;
      // The tolerance can end a pass slightly early, which would make the difference negative.
      time_ = std::max(0.0f, time_ - length);
      cut_ = -1.0f;
      ++loops_;
    }
    if (!FireRange(cut_, time_ + Time_Epsilon, generation)) return;
    // Includes the tolerance, so an event fired a hair early is not fired again next frame.
    cut_ = time_ + Time_Epsilon;
  } else {
    if (time_ + Time_Epsilon >= length) {
      time_ = length;
      // Set before the last events fire, so receivers already see the clip as ended and may start
      // another. A looping clip of zero length also ends here.
      finished_ = true;
    }
    const float upTo = finished_ ? length : time_ + Time_Epsilon;
    if (!FireRange(cut_, upTo, generation)) return;
    cut_ = upTo;
  }
  Apply();
}

void Animator::Apply() {
  if (!clip_) return;
  spriteFrame_ = clip_->FrameAt(time_);
  for (const auto& track : clip_->tracks) {
    GameObject* target = track.path.empty() ? &Object() : Object().Find(track.path);
    if (target == nullptr) continue;
    Transform& t = target->GetTransform();
    const float v = track.curve.Evaluate(time_);
    // Read afresh for each track, so an X and a Y track on one object add up instead of undoing
    // each other.
    Vec3 p = t.LocalPosition();
    Vec3 s = t.LocalScale();
    switch (track.property) {
      case TrackProperty::PositionX:
        t.SetLocalPosition({v, p.y, p.z});
        break;
      case TrackProperty::PositionY:
        t.SetLocalPosition({p.x, v, p.z});
        break;
      case TrackProperty::Rotation:
        t.SetLocalRotation(v);
        break;
      case TrackProperty::ScaleX:
        t.SetLocalScale({v, s.y, s.z});
        break;
      case TrackProperty::ScaleY:
        t.SetLocalScale({s.x, v, s.z});
        break;
    }
  }
}

}  // namespace bw::engine
