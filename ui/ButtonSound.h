#pragma once
// The click sound of a button: its own clip at its own volume, or the default button sound.
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// Attached beside a Button; plays once on every click of that button (copies included).
class ButtonSound : public engine::ClonableComponent<ButtonSound> {
 public:
  static constexpr float Default_Volume = 0.7f;

  ButtonSound() = default;
  ButtonSound(std::string sound, float vol) : otherSound(std::move(sound)), volume(vol) {}

  std::string otherSound;  // empty: the default button sound
  float volume = 1.0f;

  void OnClick() const;

 protected:
  void Awake() override;
};

}  // namespace bw
