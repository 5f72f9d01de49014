#pragma once
// A small animator for the battle's objects: named clips with a length, looping or not, and
// events at given times that are handed to the object's event receivers. It stands in for
// the engine's animation system until that one is available; only timing and events matter
// to the battle, so clips carry no frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

/// An event placed on a clip: the listener function name and its integer argument.
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  int intParameter = 0;
};

/// One named clip. A clip that does not loop holds its last moment, or goes on to `next`.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::string next;  // clip played when this one ends (empty: hold)
  std::vector<AnimationEvent> events;
};

/// Receives the events of the animators on its own object.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// Plays one clip at a time by name; advances with the frame time.
class BattleAnimator : public engine::ClonableComponent<BattleAnimator> {
 public:
  BattleAnimator() = default;
  explicit BattleAnimator(std::vector<AnimationClip> clips);

  /// Starts the clip from its beginning (again, when it is already playing). Unknown names
  /// stop the animator.
  void Play(std::string_view name);
  const std::string& CurrentClip() const { return current_ == nullptr ? empty_ : current_->name; }
  float ClipTime() const { return time_; }
  bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
  /// Advances by `dt` seconds, firing the events passed (used by Update and by tests).
  void Advance(float dt);

 protected:
  void Update(float dt) override { Advance(dt); }

 private:
  const AnimationClip* FindClip(std::string_view name) const;
  void Fire(const AnimationEvent& event);

  std::shared_ptr<const std::vector<AnimationClip>> clips_ =
      std::make_shared<const std::vector<AnimationClip>>();
  const AnimationClip* current_ = nullptr;
  float time_ = 0.0f;
  size_t nextEvent_ = 0;
  static inline const std::string empty_;
};

}  // namespace bw
