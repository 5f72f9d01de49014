/*
 * Draws a sprite by the first way that applies: its own drawing function, its bitmap as a texture,
 * or its shape parts. Parts go through the renderer's picture cache: PictureOf builds a key from
 * what shapes their look, and DrawShapes runs only when the renderer cannot draw that key.
 * DrawParts takes each outline from the part's own space through its rotation and offset, then
 * through LocalToScreen to the canvas; arcs go to DrawArc instead.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/draw/PictureKey.h"
#include "engine/draw/Tessellator.h"
#include "engine/platform/IRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transform.h"

namespace bw::engine {

namespace {

// The outline lies around the part's own centre, before rotation and offset. DrawParts passes
// canvas pixels per local unit as `d`, so curves are built for the size they are seen at.
std::vector<Vec2> PartOutline(const SpritePart& p, float d) {
  Vec2 half = p.size * 0.5f;
  switch (p.shape) {
    case SpriteShape::Rect:
      return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    case SpriteShape::RoundedRect:
      return RoundedRectOutline({-half.x, -half.y, p.size.x, p.size.y}, p.radius, d);
    case SpriteShape::Circle:
      return CircleOutline({0, 0}, half.x, d);
    case SpriteShape::Ellipse: {
      std::vector<Vec2> pts = CircleOutline({0, 0}, std::max(half.x, half.y), d);
      float m = std::max(half.x, half.y);
      // Squashes a circle of the larger half size: with half sizes 3 and 1, m is 3, so x stays and
      // y shrinks to a third.
      for (Vec2& v : pts) v = {v.x * half.x / m, v.y * half.y / m};
      return pts;
    }
    case SpriteShape::Arc: {
      std::vector<Vec2> outer = ArcPoints({0, 0}, half.x, p.startDeg, p.sweepDeg, d);
      if (p.radius <= 0.0f) {
        outer.insert(outer.begin(), Vec2{0, 0});
        return outer;
      }
      std::vector<Vec2> inner = ArcPoints({0, 0}, p.radius, p.startDeg, p.sweepDeg, d);
      outer.insert(outer.end(), inner.rbegin(), inner.rend());
      return outer;
    }
    case SpriteShape::Polygon:
    case SpriteShape::Line:
      return p.points;
  }
  return {};
}

// Each field that changes the part's look must go into the key; if one were left out, a picture
// made with its old value would still be drawn after a change.
void AddToKey(PictureKey& key, const SpritePart& p) {
  key.Add(int(p.shape)).Add(p.offset).Add(p.size).Add(p.radius).Add(p.startDeg).Add(p.sweepDeg);
  key.Add(p.rotationDeg).Add(p.color).Add(p.outlineColor).Add(p.outlineWidth).Add(p.points);
}

}  // namespace

// The reference points into `parts`, so finish the settings before adding another part, which may
// move the whole vector.
SpritePart& SpriteRenderer::AddPart(SpriteShape shape, Vec2 offset, Vec2 partSize, Color c) {
  SpritePart part;
  part.shape = shape;
  part.offset = offset;
  part.size = partSize;
  part.color = c;
  parts.push_back(std::move(part));
  return parts.back();
}

void SpriteRenderer::DrawArc(const SpriteDrawContext& ctx, const SpritePart& p,
                             float detail) const {
  // Arcs go to the renderer as arcs (a band, not a polygon): angles turn from the world's
  // counter-clockwise to the canvas's clockwise, and mirror with the sprite.
  float start = p.startDeg + p.rotationDeg + GetTransform().Rotation();
  // Mirroring turns an angle a into 180 - a and swaps the arc's ends, so the new start comes from
  // the old end: start 0 with sweep 90 gives 90, covering 90 to 180.
  if (flipX) start = 180.0f - start - p.sweepDeg;
  Vec2 center = LocalToScreen(ctx, p.offset);
  ctx.renderer.FillArc(center, p.radius * detail, p.size.x * 0.5f * detail, -start, -p.sweepDeg,
                       p.color * color);
}

Vec2 SpriteRenderer::LocalToScreen(const SpriteDrawContext& ctx, Vec2 local) const {
  // The flip comes before the world transform, so it mirrors about the object's own vertical axis
  // and moves part offsets to the other side too.
  if (flipX) local.x = -local.x;
  Vec3 world = GetTransform().TransformPoint(Vec3(local, 0.0f));
  return ctx.camera.WorldToScreen(world);
}

void SpriteRenderer::Draw(const SpriteDrawContext& ctx) const {
  if (color.a <= 0.0f) return;
  if (customDraw) {
    customDraw(*this, ctx);
    return;
  }
  const Transform& t = GetTransform();
  if (bitmap) {
    TextureId tex = ctx.textures.Get(bitmap);
    if (tex == 0) return;
    Vec3 scale = t.LossyScale();
    float ppu = ctx.camera.PixelsPerUnit();
    SpriteDraw d;
    d.center = ctx.camera.WorldToScreen(t.Position());
    d.size = {size.x * ppu, size.y * ppu};
    d.scale = {scale.x, scale.y};
    d.rotationDeg = -t.Rotation();  // world rotation is counter-clockwise, the canvas's clockwise
    d.tint = color;
    d.flipX = flipX;
    ctx.renderer.DrawSprite(tex, d);
    return;
  }
  // The parts are one picture: drawn from the renderer's cache when it holds them as they
  // look now (same parts, colours, size and turn on the canvas), wherever the sprite stands.
  std::optional<SpritePicture> picture = PictureOf(ctx);
  if (!picture) return;
  if (ctx.renderer.DrawPicture(picture->key, picture->anchor, true)) return;
  // EndPicture is owed only when BeginPicture returned true; otherwise the same DrawShapes call
  // draws straight to the canvas.
  const bool making = ctx.renderer.BeginPicture(picture->key, picture->anchor, true);
  DrawShapes(ctx);
  if (making) ctx.renderer.EndPicture();
}

std::optional<SpritePicture> SpriteRenderer::PictureOf(const SpriteDrawContext& ctx) const {
  if (color.a <= 0.0f || customDraw || bitmap) return std::nullopt;
  const Transform& t = GetTransform();
  Vec3 scale = t.LossyScale();
  PictureKey key;
  // The position stays out of the key and is returned as the anchor, so a moving sprite keeps its
  // picture, while a new scale, turn, flip or tint asks for another.
  key.Add(ctx.camera.PixelsPerUnit()).Add(scale.x).Add(scale.y).Add(t.Rotation()).Add(flipX);
  key.Add(color);
  for (const SpritePart& p : parts) AddToKey(key, p);
  return SpritePicture{key.Value(), ctx.camera.WorldToScreen(t.Position())};
}

void SpriteRenderer::DrawShapes(const SpriteDrawContext& ctx) const {
  if (color.a <= 0.0f) return;
  Vec3 scale = GetTransform().LossyScale();
  // The larger axis scale counts, without its sign: 32 pixels per unit at scale (1, -2) gives a
  // detail of 64.
  DrawParts(ctx, ctx.camera.PixelsPerUnit() * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

void SpriteRenderer::DrawParts(const SpriteDrawContext& ctx, float detail) const {
  std::vector<Vec2> screen;
  for (const SpritePart& p : parts) {
    if (p.shape == SpriteShape::Arc) {
      DrawArc(ctx, p, detail);
      continue;
    }
    std::vector<Vec2> outline = PartOutline(p, detail);
    if (outline.size() < 2) continue;
    float rad = p.rotationDeg * Deg_To_Rad, c = std::cos(rad), s = std::sin(rad);
    screen.clear();
    for (Vec2 v : outline) {
      // Turns the point about the part's centre, then shifts it: at 90 degrees, (1, 0) lands at
      // offset + (0, 1).
      Vec2 local{p.offset.x + v.x * c - v.y * s, p.offset.y + v.x * s + v.y * c};
      screen.push_back(LocalToScreen(ctx, local));
    }
    Color fill = p.color * color;
    if (p.shape == SpriteShape::Line) {
      // A line takes its colour from the part's fill and its width from `outlineWidth`, which is 0
      // by default; the minimum of 1 keeps such a line visible.
      ctx.renderer.StrokePolyline(screen, std::max(1.0f, p.outlineWidth), fill, false);
      continue;
    }
    ctx.renderer.FillPolygon(screen, fill);
    if (p.outlineWidth > 0.0f && p.outlineColor.a > 0.0f) {
      ctx.renderer.StrokePolyline(screen, p.outlineWidth, p.outlineColor * color, true);
    }
  }
}

}  // namespace bw::engine
