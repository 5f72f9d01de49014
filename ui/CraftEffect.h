#pragma once
// The flash shown after a part is crafted: a ring that grows and fades over the part's icon,
// then hides itself. Each showing starts it again.
#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw {

/// Put beside an Image and a RectTransform; the object hides itself after `duration`.
class CraftEffect : public engine::ClonableComponent<CraftEffect> {
 public:
  /// Seconds from showing to hiding.
  float duration = 0.6f;
  /// The ring's size at the end, as a multiple of its laid-out size.
  float growTo = 1.5f;

  /// Seconds since the effect was last shown.
  float Elapsed() const { return elapsed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Update(float dt) override;
  void Apply(float t);

  float elapsed_ = 0.0f;
  bool haveBase_ = false;
  engine::Vec2 basePosition_;
  engine::Vec2 baseSize_;
  float baseAlpha_ = 1.0f;
};

}  // namespace bw
