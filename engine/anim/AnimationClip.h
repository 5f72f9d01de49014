#pragma once
// A named animation: sprite frame keys, transform tracks and events at times.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bw::engine {

class JsonReader;

/// An event placed on a clip; its optional parameter is an int, a float or a text.
struct AnimationEvent {
  std::string name;
  float time = 0.0f;
  std::variant<std::monostate, int, float, std::string> parameter;

  int IntParameter() const {
    return std::holds_alternative<int>(parameter) ? std::get<int>(parameter) : 0;
  }
  float FloatParameter() const {
    return std::holds_alternative<float>(parameter) ? std::get<float>(parameter) : 0.0f;
  }
  std::string StringParameter() const {
    return std::holds_alternative<std::string>(parameter) ? std::get<std::string>(parameter) : "";
  }
};

/// A property a transform track animates.
enum class TrackProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY };

/// Linear keys over time, held flat before the first and after the last key.
struct AnimationCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;  // ascending time
  float Evaluate(float t) const;
};

/// One animated property of the object at `path` (relative to the animator's object).
struct TransformTrack {
  std::string path;
  TrackProperty property = TrackProperty::PositionX;
  AnimationCurve curve;
};

/// An animation clip; immutable once built and shared by every animator that plays it.
class AnimationClip {
 public:
  struct FrameKey {
    float time;
    int frame;
  };

  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<FrameKey> frames;  // ascending time
  std::vector<TransformTrack> tracks;
  std::vector<AnimationEvent> events;  // ascending time, within [0, length]

  /// The sprite frame index shown at `t` (-1 when the clip has no frames).
  int FrameAt(float t) const;
  /// Sorts keys and events and clamps event times to the length.
  void Normalize();

  /// Reads a clip from JSON (see assets/templates/README.md); TemplateError on bad data.
  static AnimationClip FromJson(const JsonReader& json);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace bw::engine
