/*
 * Builds clips from JSON and answers what they show at a given time. FromJson collects frames,
 * tracks and events in file order, then Normalize sorts them, and FrameAt and Evaluate depend on
 * that order. Bad data is reported through the JsonReader while reading, so a finished clip has
 * passed those checks.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/templates/JsonReader.h"

namespace bw::engine {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two early returns leave t strictly between the first and last key, so upper_bound finds
  // neither end and the key before it exists. With keys (0, 10) and (2, 20), t = 0.5 gives 10 + 10
  // * 0.25 = 12.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float span = b.time - a.time;
  return span <= 0.0f ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
}

int AnimationClip::FrameAt(float t) const {
  if (frames.empty()) return -1;
  int frame = frames.front().frame;
  for (const auto& k : frames) {
    // The last key at or before t wins, and a time before the first key shows the first frame. The
    // tolerance lets a summed time that falls a hair short still reach its key.
    if (k.time <= t + 1e-5f) frame = k.frame;
  }
  return frame;
}

void AnimationClip::Normalize() {
  // Must come before the event clamp, because std::clamp needs its lower bound not to exceed the
  // upper.
  if (length < 0.0f) length = 0.0f;
  // Stable sorting keeps entries with equal times in file order, so the later of two frames at one
  // time is shown and simultaneous events fire as written.
  std::stable_sort(frames.begin(), frames.end(),
                   [](const FrameKey& a, const FrameKey& b) { return a.time < b.time; });
  for (auto& track : tracks) {
    std::stable_sort(track.curve.keys.begin(), track.curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
  }
  for (auto& e : events) e.time = std::clamp(e.time, 0.0f, length);
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

namespace {

TrackProperty ParseProperty(const JsonReader& j) {
  const std::string p = j.RequireString("property");
  if (p == "positionX") return TrackProperty::PositionX;
  if (p == "positionY") return TrackProperty::PositionY;
  if (p == "rotation") return TrackProperty::Rotation;
  if (p == "scaleX") return TrackProperty::ScaleX;
  if (p == "scaleY") return TrackProperty::ScaleY;
  // FailAt must not return, as there is no property to hand back here.
  j.FailAt("property", "unknown property \"" + p + "\"");
}

std::pair<float, float> ReadPair(const JsonReader& j) {
  const auto& v = j.Value();
  // The size is checked before the elements are touched.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    j.Fail("expected [time, value]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

AnimationClip AnimationClip::FromJson(const JsonReader& json) {
  if (!json.Value().is_object()) json.Fail("a clip must be an object");
  AnimationClip clip;
  clip.name = json.RequireString("name");
  clip.length = json.Float("length", 0.0f);
  if (clip.length < 0.0f) json.FailAt("length", "a length cannot be negative");
  clip.loop = json.Bool("loop", false);
  if (json.Has("frames")) {
    JsonReader list = json.At("frames");
    for (size_t i = 0; i < list.Size(); ++i) {
      auto [t, f] = ReadPair(list.At(i));
      // Frame numbers are read as floats and truncated, so 2.9 becomes frame 2.
      clip.frames.push_back({t, static_cast<int>(f)});
    }
  }
  if (json.Has("tracks")) {
    JsonReader list = json.At("tracks");
    for (size_t i = 0; i < list.Size(); ++i) {
      JsonReader tj = list.At(i);
      TransformTrack track;
      track.path = tj.String("path", "");
      track.property = ParseProperty(tj);
      JsonReader keys = tj.At("keys");
      for (size_t k = 0; k < keys.Size(); ++k) {
        auto [t, v] = ReadPair(keys.At(k));
        track.curve.keys.push_back({t, v});
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  if (json.Has("events")) {
    JsonReader list = json.At("events");
    for (size_t i = 0; i < list.Size(); ++i) {
      JsonReader ej = list.At(i);
      AnimationEvent e;
      e.name = ej.RequireString("name");
      e.time = ej.Float("time", 0.0f);
      // The first key present wins, in the order int, float, string; with none of them the
      // parameter stays empty.
      if (ej.Has("int")) {
        e.parameter = ej.Int("int", 0);
      } else if (ej.Has("float")) {
        e.parameter = ej.Float("float", 0.0f);
      } else if (ej.Has("string")) {
        e.parameter = ej.String("string", "");
      }
      clip.events.push_back(std::move(e));
    }
  }
  clip.Normalize();
  return clip;
}

}  // namespace bw::engine
