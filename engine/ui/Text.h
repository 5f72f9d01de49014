#pragma once
// A UI text label: a UTF-8 string drawn in its rectangle with a size, colour, alignment and
// weight. `localizationKey` is left for the game's translation pass.
#include <string>

#include "engine/platform/IRenderer.h"
#include "engine/ui/Graphic.h"

namespace bw::engine {

/// A label.
class Text : public ClonableComponent<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 22.0f;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  FontWeight weight = FontWeight::Regular;
  bool wrap = false;
  /// A drop shadow, drawn when its alpha is above 0 (for numbers over the field).
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{2.0f, 2.0f};
  /// The key this label was authored with; the game translates labels through it.
  std::string localizationKey;

  TextStyle Style() const;
  void Draw(const UiDrawContext& context) const override;
};

}  // namespace bw::engine
