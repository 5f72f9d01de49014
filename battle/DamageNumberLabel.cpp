/*
 * Draws a damage number by copying the hit held in the DamageText beside it to the "Text" child
 * and animating its size and height. The age restarts whenever the object is enabled, and each
 * frame advances it and places the label again. The style, chosen by the kind of hit, sets how
 * fast it pops, how far it rises and how large it is.
 */
#include "battle/DamageNumberLabel.h"

#include <algorithm>

#include "art/ArtFeedback.h"
#include "battle/DamageText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bw {

namespace {

/// 0.6 of the size at the start, the style's pop at its peak, then the size at rest.
float PopScale(const DamageNumberStyle& style, float age) {
  // The floor prevents a division by zero. With a pop of 0.1 s and a peak of 1.4, the scale is 1.0
  // at 0.05 s, 1.4 at 0.1 s, 1.2 at 0.15 s and 1.0 from 0.2 s on.
  const float pop = std::max(style.popSeconds, 1e-3f);
  if (age < pop) return 0.6f + (style.popScale - 0.6f) * (age / pop);
  const float back = std::clamp((age - pop) / pop, 0.0f, 1.0f);
  return style.popScale + (1.0f - style.popScale) * back;
}

}  // namespace

void DamageNumberLabel::OnEnable() { age_ = 0.0f; }

void DamageNumberLabel::Update(float dt) {
  age_ += dt;
  Place();
}

void DamageNumberLabel::Place() {
  const DamageText* number = GetComponent<DamageText>();
  if (number == nullptr) return;
  const DamageNumberStyle style =
      GetDamageNumberStyle(DamageNumberKindOf(number->isCri, number->isSuperCri));
  const float shown = std::clamp(age_ / std::max(style.showSeconds, 1e-3f), 0.0f, 1.0f);
  // The rise is added to a copy, so the object stays where the hit landed and the offset does not
  // pile up over frames.
  engine::Vec3 world = GetTransform().Position();
  world.y += style.riseUnits * shown;
  if (auto* rect = GetComponent<engine::RectTransform>(); rect != nullptr && worldToCanvas) {
    // Both anchors sit in the parent's lower left corner, so the canvas point serves directly as
    // the offset from it.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = worldToCanvas(world);
  }
  const float scale = PopScale(style, age_);
  GetTransform().SetLocalScale({scale, scale, 1.0f});
  if (engine::GameObject* label = Object().FindChild("Text")) {
    if (auto* text = label->GetComponent<engine::Text>()) {
      text->text = number->text;
      text->fontSize = style.size;
      text->color =
          engine::Color{number->color[0], number->color[1], number->color[2], number->color[3]};
    }
  }
}

}  // namespace bw
