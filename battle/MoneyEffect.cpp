/*
 * Shows a money gain that drifts up and fades, stacked under the gains still on screen. Show fills
 * in the children, picks the starting row and resets the age; Update then advances the age and
 * either places the effect or hides it when its life is over.
 */
#include "battle/MoneyEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bw {

void MoneyEffect::Show(Sprite icon, bool outline, const std::string& amount) {
  engine::GameObject& self = Object();
  if (engine::GameObject* o = self.FindChild("Outline")) o->SetActive(outline);
  if (engine::GameObject* i = self.FindChild("Icon")) {
    if (auto* image = i->GetComponent<engine::Image>()) image->bitmap = std::move(icon);
  }
  if (engine::GameObject* a = self.FindChild("Amount")) {
    if (auto* text = a->GetComponent<engine::Text>()) text->text = "+" + amount;
  }
  // Below the effects of this pool that are still rising.
  int rising = 0;
  if (engine::GameObject* parent = self.Parent()) {
    for (size_t k = 0; k < parent->ChildCount(); ++k) {
      engine::GameObject& other = parent->Child(k);
      // Hidden members of the pool and the effect itself take up no row.
      if (&other != &self && other.ActiveSelf() && other.GetComponent<MoneyEffect>() != nullptr)
        ++rising;
    }
  }
  // Larger y is lower here, as Place subtracts the rise: with two others showing, the effect
  // starts at 96.
  startY = rowHeight * static_cast<float>(rising);
  age = 0.0f;
  self.SetActive(true);
  // Placing at once also restores the opacity that an earlier fade had taken away.
  Place();
}

void MoneyEffect::Place() {
  const float t = std::clamp(age / lifeTime, 0.0f, 1.0f);
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->anchoredPosition.y = startY - rise * t;
  // Fully visible for the first half, then fading out.
  const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
  // At three quarters of the life the alpha is 0.5, and the text shadow, at 0.7 of that, 0.35.
  for (size_t k = 0; k < Object().ChildCount(); ++k) {
    engine::GameObject& child = Object().Child(k);
    if (auto* image = child.GetComponent<engine::Image>())
      image->color = image->color.WithAlpha(alpha);
    if (auto* text = child.GetComponent<engine::Text>()) {
      text->color = text->color.WithAlpha(alpha);
      text->shadowColor = text->shadowColor.WithAlpha(0.7f * alpha);
    }
  }
}

void MoneyEffect::Update(float dt) {
  age += dt;
  if (age >= lifeTime) {
    Object().SetActive(false);
    return;
  }
  Place();
}

}  // namespace bw
