#pragma once
// Plays named animation clips on an object: advances time each frame, drives sprite frames and
// transform tracks, and delivers the clips' events to listeners on the same object.
#include <functional>
#include <map>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace bw::engine {

/// Implemented by components that want the animation events of an Animator on their object.
class IAnimationEventListener {
 public:
  virtual ~IAnimationEventListener() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// The animation player of one object.
class Animator : public ClonableComponent<Animator> {
 public:
  Animator() = default;
  /// Copies clips and state; the event callback is not copied (it belongs to its owner).
  Animator(const Animator& other);

  void AddClip(ClipPtr clip);
  const AnimationClip* FindClip(const std::string& name) const;
  /// The clip played each time the object is shown ("" for none).
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

  /// Plays `name` from its start. False (and nothing changes) for an unknown name.
  bool Play(const std::string& name);
  /// Blending is not modelled: the same as Play.
  bool CrossFade(const std::string& name, float fadeSeconds) {
    (void)fadeSeconds;
    return Play(name);
  }
  void Stop();

  /// The clip `name` is current and has not reached its end (a looping clip never does).
  bool IsPlaying(const std::string& name) const;
  bool IsPlaying() const { return clip_ != nullptr && !finished_; }
  /// The clip `name` is current, finished or not.
  bool IsInState(const std::string& name) const;
  const std::string& CurrentClipName() const;
  /// Length in seconds of the current clip at the current speed (0 without one).
  float CurrentStateLength() const;
  /// Time as a fraction of the length, counting whole loops (1 at the end of a one-shot).
  float NormalizedTime() const;
  /// Seconds into the current pass of the clip.
  float Time() const { return time_; }
  /// Sprite frame index of the current clip at the current time (-1 for none).
  int CurrentSpriteFrame() const { return spriteFrame_; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
  /// Also called for every event, before the listeners.
  void SetEventCallback(std::function<void(const AnimationEvent&)> fn) {
    callback_ = std::move(fn);
  }

  /// Moves the playback on by `dt` seconds, firing the events passed (Update does this).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void Update(float dt) override { Advance(dt); }

 private:
  /// False when playback was changed or stopped by the event's receivers.
  bool Fire(const AnimationEvent& event, uint64_t generation);
  bool FireRange(float after, float upTo, uint64_t generation);
  void Apply();

  std::map<std::string, ClipPtr> clips_;
  std::string defaultClip_;
  ClipPtr clip_;
  float time_ = 0.0f;
  float cut_ = -1.0f;  // events at or before this time of the current pass have fired
  int loops_ = 0;
  float speed_ = 1.0f;
  bool finished_ = false;
  int spriteFrame_ = -1;
  uint64_t generation_ = 0;  // changes with every Play/Stop
  std::function<void(const AnimationEvent&)> callback_;
};

}  // namespace bw::engine
