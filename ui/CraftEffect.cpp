/*
 * Plays one grow-and-fade run per showing: enabling rewinds the clock, Update advances it, and
 * Apply turns the elapsed share into size, position and outline alpha. When the time is up the
 * object deactivates itself, and OnDisable puts the laid-out look back.
 */
#include "ui/CraftEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bw {

void CraftEffect::OnEnable() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* image = GetComponent<engine::Image>();
  // Taken once, so later showings still scale from the laid-out values.
  if (!haveBase_ && rect != nullptr && image != nullptr) {
    basePosition_ = rect->anchoredPosition;
    baseSize_ = rect->sizeDelta;
    baseAlpha_ = image->outlineColor.a;
    haveBase_ = true;
  }
  elapsed_ = 0.0f;
  Apply(0.0f);
}

void CraftEffect::OnDisable() { Apply(0.0f); }

void CraftEffect::Update(float dt) {
  elapsed_ += dt;
  // Tested before the division below, so a zero duration hides at once.
  if (elapsed_ >= duration) {
    Object().SetActive(false);
    return;
  }
  Apply(elapsed_ / duration);
}

void CraftEffect::Apply(float t) {
  if (!haveBase_) return;
  auto* rect = GetComponent<engine::RectTransform>();
  auto* image = GetComponent<engine::Image>();
  if (rect == nullptr || image == nullptr) return;
  t = std::clamp(t, 0.0f, 1.0f);
  // Grows about its centre: the pivot's offset moves by the part of the growth on its side.
  const float scale = 1.0f + (growTo - 1.0f) * t;
  const engine::Vec2 grow{baseSize_.x * (scale - 1.0f), baseSize_.y * (scale - 1.0f)};
  rect->sizeDelta = {baseSize_.x + grow.x, baseSize_.y + grow.y};
  // With pivot 0 and width 100 grown to 125, x moves by -12.5; with pivot 0.5 it stays.
  rect->anchoredPosition = {basePosition_.x - (0.5f - rect->pivot.x) * grow.x,
                            basePosition_.y - (0.5f - rect->pivot.y) * grow.y};
  image->outlineColor.a = baseAlpha_ * (1.0f - t);
}

}  // namespace bw
