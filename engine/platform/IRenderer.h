#pragma once
// The drawing interface every backend implements. All coordinates are reference units on the
// 1280x720 canvas; the backend scales the finished canvas to its window.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/draw/Bitmap.h"

namespace bw::engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
enum class FontWeight { Regular, Bold };

/// How a text is drawn: size in reference units (the font's pixel height at 1280x720).
struct TextStyle {
  float size = 22.0f;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  FontWeight weight = FontWeight::Regular;
  /// Break lines at spaces to fit the box width (explicit "\n" always breaks).
  bool wrap = false;
  /// Line distance as a multiple of the size.
  float lineSpacing = 1.25f;
};

/// A handle for an image uploaded to the renderer; 0 is "no texture".
using TextureId = uint32_t;

/// How a sprite is placed: centred at `center`, `size` before scaling, rotated clockwise
/// in degrees around its centre; the tint multiplies the image colours (alpha included).
struct SpriteDraw {
  Vec2 center;
  Vec2 size;
  Vec2 scale{1.0f, 1.0f};
  float rotationDeg = 0.0f;
  Color tint = Color::White();
  bool flipX = false;
  /// The part of the image to draw, as fractions of its width and height.
  RectF source{0.0f, 0.0f, 1.0f, 1.0f};
};

/// Backend-independent drawing commands for one frame.
class IRenderer {
 public:
  virtual ~IRenderer() = default;

  /// The canvas size, always 1280x720.
  Vec2 CanvasSize() const { return {float(Reference_Width), float(Reference_Height)}; }

  virtual void Clear(Color color) = 0;
  virtual void FillRoundedRect(const RectF& rect, float radius, Color color) = 0;
  virtual void StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void StrokeCircle(Vec2 center, float radius, float thickness, Color color) = 0;
  /// A ring segment from `startDeg`, `sweepDeg` long (clockwise, 0 = pointing right); an
  /// inner radius of 0 gives a pie slice.
  virtual void FillArc(Vec2 center, float innerRadius, float outerRadius, float startDeg,
                       float sweepDeg, Color color) = 0;
  /// A simple polygon (convex or not, no self-crossings), in either winding order.
  virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, float thickness, Color color) = 0;
  /// Connected line segments; `closed` joins the last point to the first.
  virtual void StrokePolyline(std::span<const Vec2> points, float thickness, Color color,
                              bool closed) = 0;

  /// Uploads an image; returns 0 when the image is empty or the upload failed.
  virtual TextureId CreateTexture(const Bitmap& image) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual void DrawSprite(TextureId texture, const SpriteDraw& draw) = 0;

  /// Draws UTF-8 text aligned inside `box` (lines are clipped by the clip rectangle only).
  virtual void DrawText(std::string_view utf8, const RectF& box, const TextStyle& style) = 0;
  /// The size the text takes: widest line by the total line height. With `style.wrap`,
  /// lines are broken to fit `maxWidth`.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style,
                           float maxWidth = 0.0f) = 0;

  /// Limits drawing to `clip` (reference units), or lifts the limit with nullopt.
  virtual void SetClip(std::optional<RectF> clip) = 0;
  virtual std::optional<RectF> Clip() const = 0;
  /// Soft edges on shapes (on by default).
  virtual void SetAntiAlias(bool on) = 0;

  /// Cached pictures: shapes that look the same frame after frame (a sprite frame, a map
  /// layer, a panel) are rasterised once and then copied. `key` names everything the shapes
  /// depend on except where they are (see PictureKey); `anchor` is the canvas point they are
  /// drawn relative to. With `snap`, the picture is drawn as if the anchor lay on the nearest
  /// whole pixel (moving sprites reuse one picture); without it, the anchor's fraction is part
  /// of the key. A renderer without a cache draws everything live:
  ///
  ///   if (!r.DrawPicture(key, anchor, snap)) {
  ///     bool making = r.BeginPicture(key, anchor, snap);
  ///     ...draw the shapes...
  ///     if (making) r.EndPicture();
  ///   }
  ///
  /// DrawPicture draws the picture and returns true when it is cached. BeginPicture returns
  /// true when the following shapes (up to EndPicture) become its picture; only shapes
  /// belong in a picture.
  virtual bool DrawPicture(uint64_t key, Vec2 anchor, bool snap) {
    (void)key, (void)anchor, (void)snap;
    return false;
  }
  virtual bool BeginPicture(uint64_t key, Vec2 anchor, bool snap) {
    (void)key, (void)anchor, (void)snap;
    return false;
  }
  virtual void EndPicture() {}
};

}  // namespace bw::engine
