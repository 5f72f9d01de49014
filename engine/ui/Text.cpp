/*
 * Draws a label through the renderer, the shadow before the text so that the text covers it.
 */
#include "engine/ui/Text.h"

namespace bw::engine {

TextStyle Text::Style() const {
  TextStyle s;
  s.size = fontSize;
  s.color = DrawColor();
  s.align = align;
  s.valign = valign;
  s.weight = weight;
  s.wrap = wrap;
  return s;
}

void Text::Draw(const UiDrawContext& ctx) const {
  if (text.empty()) return;
  TextStyle s = Style();
  s.size = fontSize * ctx.scale.y;
  // A fully transparent text returns before the shadow is considered, so it casts none.
  if (s.color.a <= 0.0f || s.size < 1.0f) return;
  if (shadowColor.a > 0.0f) {
    TextStyle shadow = s;
    shadow.color = shadowColor * Tint();
    RectF r = ctx.rect;
    r.x += shadowOffset.x;
    r.y += shadowOffset.y;
    ctx.renderer.DrawText(text, r, shadow);
  }
  ctx.renderer.DrawText(text, ctx.rect, s);
}

}  // namespace bw::engine
