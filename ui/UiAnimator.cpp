/*
 * Plays a scale-and-fade clip by advancing a clock and interpolating between the two keys around
 * it. Play shows its first frame at once; Update continues until the clip's duration is reached,
 * where the last key is held.
 */
#include "ui/UiAnimator.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace bw {

void UiAnimator::Play(const std::string& stateName, int layer, float normalizedTime) {
  (void)layer;
  auto it = clips.find(stateName);
  if (it == clips.end()) return;
  current = stateName;
  // Starting at 0.5 in a clip of 0.4 seconds sets the clock to 0.2.
  time = std::clamp(normalizedTime, 0.0f, 1.0f) * it->second.Duration();
  playing = true;
  Apply();
}

void UiAnimator::Update(float dt) {
  if (!playing) return;
  time += dt;
  Apply();
}

void UiAnimator::Apply() {
  const UiAnimClip& clip = clips.at(current);
  if (clip.keys.empty()) {
    playing = false;
    return;
  }
  UiAnimKey now = clip.keys.back();
  if (time >= clip.Duration()) {
    playing = false;
  } else {
    for (size_t i = 1; i < clip.keys.size(); ++i) {
      const UiAnimKey& a = clip.keys[i - 1];
      const UiAnimKey& b = clip.keys[i];
      if (time > b.time) continue;
      float span = b.time - a.time;
      float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
      // Halfway between two keys, t = 0.5 becomes 0.75, so the change is fast first and slows
      // towards the later key.
      t = 1.0f - (1.0f - t) * (1.0f - t);  // ease out
      now = {time, a.scale + (b.scale - a.scale) * t, a.alpha + (b.alpha - a.alpha) * t};
      break;
    }
  }
  alpha = now.alpha;
  GetTransform().SetLocalScale({now.scale, now.scale, 1.0f});
}

}  // namespace bw
