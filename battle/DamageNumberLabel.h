#pragma once
// The drawn side of a damage number on the battle screen: a HUD label that follows the
// number's place on the field (the object's world position, set when the hit lands), pops
// up and floats a little while it is shown.
#include <functional>

#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw {

/// Sits beside a DamageText on a HUD object whose child "Text" is the label. Each frame it
/// copies the number's text and colour to the label and places it at the canvas point of
/// the world position.
class DamageNumberLabel : public engine::ClonableComponent<DamageNumberLabel> {
 public:
  /// World point to canvas point (the battle camera); copied with the template.
  std::function<engine::Vec2(engine::Vec3)> worldToCanvas;

  /// Seconds since the number was last shown.
  float Age() const { return age_; }
  /// Brings the label up to date (also run every frame).
  void Place();

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  float age_ = 0.0f;
};

}  // namespace bw
