#pragma once
// A sprite on a scene object: either a bitmap or a few flat shapes (the game's characters and
// effects are built from rectangles, circles, arcs and polygons), with a tint, an alpha and a
// sorting order. Sizes and offsets are in world units in the object's own space (y up).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/draw/Bitmap.h"
#include "engine/scene/Component.h"

namespace bw::engine {

class Camera;
class IRenderer;
class TextureCache;

enum class SpriteShape { Rect, RoundedRect, Circle, Ellipse, Arc, Polygon, Line };

/// One flat shape of a shape sprite.
struct SpritePart {
  SpriteShape shape = SpriteShape::Rect;
  Vec2 offset;            // centre, relative to the object
  Vec2 size{1.0f, 1.0f};  // width and height (circles use the width as diameter)
  float radius = 0.1f;    // rounded rectangles: corner radius; arcs: inner radius
  float startDeg = 0.0f;  // arcs: counter-clockwise from the +x axis
  float sweepDeg = 360.0f;
  float rotationDeg = 0.0f;  // counter-clockwise
  Color color = Color::White();
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;  // in canvas units
  std::vector<Vec2> points;   // polygons and lines, relative to `offset`
};

/// Everything a draw needs to place the sprite.
struct SpriteDrawContext {
  IRenderer& renderer;
  TextureCache& textures;
  const Camera& camera;
};

/// What a shape sprite looks like as a cached picture: its key (see PictureKey) and the
/// canvas point it is drawn relative to.
struct SpritePicture {
  uint64_t key = 0;
  Vec2 anchor;
};

/// Draws a bitmap or shape parts at its object's world placement. Parts are drawn as one
/// picture, which the renderer may keep and copy while they look the same.
class SpriteRenderer : public ClonableComponent<SpriteRenderer> {
 public:
  /// When set, the bitmap is drawn `size` large and the parts are ignored.
  std::shared_ptr<const Bitmap> bitmap;
  Vec2 size{1.0f, 1.0f};
  std::vector<SpritePart> parts;
  /// Multiplies every colour (alpha included).
  Color color = Color::White();
  /// Higher orders draw later (on top); equal orders keep creation order.
  int sortingOrder = 0;
  bool flipX = false;
  /// Draws instead of the bitmap and parts when set (for effects drawn by code).
  std::function<void(const SpriteRenderer&, const SpriteDrawContext&)> customDraw;

  /// Adds a part and returns it for further settings.
  SpritePart& AddPart(SpriteShape shape, Vec2 offset, Vec2 size, Color color);
  void Draw(const SpriteDrawContext& context) const;
  /// The picture of the parts as they look now; nothing for a bitmap, a drawing by code or
  /// an invisible sprite.
  std::optional<SpritePicture> PictureOf(const SpriteDrawContext& context) const;
  /// Draws the parts shape by shape (into a picture being made, or live).
  void DrawShapes(const SpriteDrawContext& context) const;
  /// A point of the object's own space on the canvas.
  Vec2 LocalToScreen(const SpriteDrawContext& context, Vec2 local) const;

 private:
  void DrawParts(const SpriteDrawContext& context, float detail) const;
  void DrawArc(const SpriteDrawContext& context, const SpritePart& part, float detail) const;
};

}  // namespace bw::engine
