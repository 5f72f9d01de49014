#pragma once
// The base of the UI parts that draw (images, texts, input fields): a colour, a tint set by
// buttons, and whether the part catches the pointer.
#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw::engine {

class IRenderer;
class TextureCache;

/// What a UI part is drawn with.
struct UiDrawContext {
  IRenderer& renderer;
  TextureCache& textures;
  RectF rect;        // the part's rectangle on the canvas
  Vec2 scale{1, 1};  // the scale of its frame (texts grow with it)
  double time = 0;   // seconds of real time, for blinking carets
};

/// A UI part that draws into its object's rectangle.
class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Whether the pointer stops at this part (texts let it through by default).
  bool raycastTarget = true;

  /// The colour a button multiplies in (pressed, disabled).
  void SetTint(Color tint) { this->tint = tint; }
  Color Tint() const { return tint; }
  Color DrawColor() const { return color * tint; }

  virtual void Draw(const UiDrawContext& context) const = 0;

 private:
  Color tint = Color::White();
};

}  // namespace bw::engine
