/*
 * Draws a shape or bitmap, filled wholly or in part, with an optional outline. Draw picks the
 * route: a full shape is replayed from a picture the renderer keeps, while bitmaps and partial
 * fills go straight to DrawLive. DrawLive works out the fill and the outline and leaves the body
 * to DrawShape, except for radial fills, which are arcs.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/draw/PictureKey.h"
#include "engine/platform/IRenderer.h"
#include "engine/render/TextureCache.h"

namespace bw::engine {

void Image::DrawShape(const UiDrawContext& ctx, const RectF& r, Color c) const {
  IRenderer& ren = ctx.renderer;
  if (bitmap) {
    TextureId tex = ctx.textures.Get(bitmap);
    if (tex == 0) return;
    SpriteDraw d;
    d.center = r.Center();
    d.size = {r.w, r.h};
    // Shrinks one side to fit, staying centred: a 200x100 bitmap in a 100x100 rectangle has aspect
    // 2, so its height becomes 50.
    if (preserveAspect && bitmap->Height() > 0 && r.h > 0) {
      float aspect = float(bitmap->Width()) / float(bitmap->Height());
      if (r.w / r.h > aspect) {
        d.size.x = r.h * aspect;
      } else {
        d.size.y = r.w / aspect;
      }
    }
    d.tint = c;
    ren.DrawSprite(tex, d);
    return;
  }
  switch (shape) {
    case ImageShape::Rect:
      ren.FillRoundedRect(r, 0, c);
      break;
    case ImageShape::RoundedRect:
      ren.FillRoundedRect(r, cornerRadius, c);
      break;
    case ImageShape::Circle:
      ren.FillCircle(r.Center(), std::min(r.w, r.h) * 0.5f, c);
      break;
  }
}

void Image::Draw(const UiDrawContext& ctx) const {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const bool whole = fillMethod == FillMethod::None || fill >= 1.0f;
  if (bitmap || !whole) {  // bitmaps are textures already; bars that fill change
    DrawLive(ctx);
    return;
  }
  // A whole panel is one picture, kept by the renderer while it looks the same.
  const RectF& r = ctx.rect;
  // The key must hold whatever changes the look of a full shape; a property left out would keep
  // showing the old picture. Position is passed as the anchor instead, so a panel that only moves
  // keeps its key.
  PictureKey key;
  key.Add(int(shape)).Add(Vec2{r.w, r.h}).Add(cornerRadius).Add(DrawColor());
  key.Add(outlineColor * Tint()).Add(outlineWidth);
  const Vec2 anchor{r.x, r.y};
  if (ctx.renderer.DrawPicture(key.Value(), anchor, false)) return;
  const bool making = ctx.renderer.BeginPicture(key.Value(), anchor, false);
  DrawLive(ctx);
  // When BeginPicture declines, DrawLive has still drawn the panel, and there is no picture to
  // end.
  if (making) ctx.renderer.EndPicture();
}

void Image::DrawLive(const UiDrawContext& ctx) const {
  Color c = DrawColor();
  const RectF& r = ctx.rect;
  IRenderer& ren = ctx.renderer;
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::None || fill >= 1.0f) {
    if (c.a > 0.0f) DrawShape(ctx, r, c);
  } else if (fill > 0.0f && c.a > 0.0f) {
    if (fillMethod == FillMethod::Radial360) {
      float sweep = 360.0f * fill * (fillFromEnd ? -1.0f : 1.0f);
      ren.FillArc(r.Center(), 0.0f, std::min(r.w, r.h) * 0.5f, -90.0f, sweep, c);
    } else {
      // Cut the full shape with a clip so the bar's end is straight.
      RectF part = r;
      if (fillMethod == FillMethod::Horizontal) {
        // For a width of 200 and a fill of 0.25 the part is 50 wide, starting at the left edge or,
        // from the end, 150 further right.
        part.w = r.w * fill;
        if (fillFromEnd) part.x = r.Right() - part.w;
      } else {
        part.h = r.h * fill;
        if (!fillFromEnd) part.y = r.Bottom() - part.h;  // bottom up by default
      }
      std::optional<RectF> old = ren.Clip();
      ren.SetClip(old ? old->Intersect(part) : part);
      DrawShape(ctx, r, c);
      // The caller's clip is put back, or later parts would be cut to this bar.
      ren.SetClip(old);
    }
  }
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f && !bitmap) {
    Color oc = outlineColor * Tint();
    if (shape == ImageShape::Circle) {
      float rad = std::min(r.w, r.h) * 0.5f;
      // Moved in by half the width so that a stroke centred on this radius stays inside the
      // circle: radius 20 and width 4 give 18, covering 16 to 20.
      ren.StrokeCircle(r.Center(), rad - outlineWidth * 0.5f, outlineWidth, oc);
    } else {
      ren.StrokeRoundedRect(r, shape == ImageShape::Rect ? 0.0f : cornerRadius, outlineWidth, oc);
    }
  }
}

}  // namespace bw::engine
