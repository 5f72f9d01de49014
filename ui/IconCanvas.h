#pragma once
// Draws flat shapes into a Bitmap on the CPU (the icons are made at start-up from code).
// Shapes go through the engine's tessellator, so icons have the same soft edges as the
// shapes drawn on screen.
#include <span>

#include "engine/Geometry.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Tessellator.h"

namespace bw {

/// A picture being painted: shapes in pixel units, blended over what is already there.
class IconCanvas {
 public:
  IconCanvas(int width, int height);

  void FillRoundedRect(const engine::RectF& rect, float radius, engine::Color color);
  void StrokeRoundedRect(const engine::RectF& rect, float radius, float thickness,
                         engine::Color color);
  void FillCircle(engine::Vec2 center, float radius, engine::Color color);
  void StrokeCircle(engine::Vec2 center, float radius, float thickness, engine::Color color);
  void FillPolygon(std::span<const engine::Vec2> points, engine::Color color);
  void StrokePolyline(std::span<const engine::Vec2> points, float thickness, engine::Color color,
                      bool closed);

  const engine::Bitmap& Image() const { return image; }
  engine::Bitmap Take() { return std::move(image); }

 private:
  void Draw(const engine::Mesh& mesh);
  void Triangle(const engine::MeshVertex& a, const engine::MeshVertex& b,
                const engine::MeshVertex& c);
  void Blend(int x, int y, engine::Color c);

  engine::Bitmap image;
  engine::Tessellator tess{true};
};

}  // namespace bw
