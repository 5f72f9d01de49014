#pragma once
// Named animations of a UI object: short scale-and-fade clips such as the "Popup" opening.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

/// One key of a clip: at `time` seconds the object has `scale` and `alpha`.
struct UiAnimKey {
  float time = 0.0f;
  float scale = 1.0f;
  float alpha = 1.0f;
};

/// A clip: keys in time order, eased between each pair.
struct UiAnimClip {
  std::vector<UiAnimKey> keys;
  float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

/// Plays one named clip at a time on its object's scale (and tells its alpha to a reader).
class UiAnimator : public engine::ClonableComponent<UiAnimator> {
 public:
  std::map<std::string, UiAnimClip> clips;

  /// Starts the named state from `normalizedTime` (0 = its start) on `layer` (only layer 0
  /// exists). An unknown state does nothing.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  const std::string& CurrentState() const { return current; }
  bool Playing() const { return playing; }
  /// The alpha of the current frame of the clip (1 when nothing plays).
  float Alpha() const { return alpha; }

 protected:
  void Update(float dt) override;

 private:
  void Apply();
  std::string current;
  float time = 0.0f;
  float alpha = 1.0f;
  bool playing = false;
};

}  // namespace bw
