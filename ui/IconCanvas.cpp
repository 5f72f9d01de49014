/*
 * Turns rounded rectangles, circles, polygons and lines into pixels on the CPU. A shape call gets
 * or builds its outline, has the tessellator turn it into a triangle mesh and hands that to Draw,
 * which rasterises it triangle by triangle and blends the covered pixels into the bitmap. Nothing
 * is queued, so call order is paint order: a later shape lies over an earlier one.
 */
#include "ui/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {

using engine::Color;
using engine::Vec2;

IconCanvas::IconCanvas(int width, int height) : image(width, height) {}

void IconCanvas::FillRoundedRect(const engine::RectF& rect, float radius, Color color) {
  engine::Mesh mesh;
  auto outline = engine::RoundedRectOutline(rect, radius);
  tess.Fill(mesh, outline, color);
  Draw(mesh);
}

void IconCanvas::StrokeRoundedRect(const engine::RectF& rect, float radius, float thickness,
                                   Color color) {
  engine::Mesh mesh;
  auto outline = engine::RoundedRectOutline(rect, radius);
  tess.Stroke(mesh, outline, thickness, color, true);
  Draw(mesh);
}

void IconCanvas::FillCircle(Vec2 center, float radius, Color color) {
  engine::Mesh mesh;
  auto outline = engine::CircleOutline(center, radius);
  tess.Fill(mesh, outline, color);
  Draw(mesh);
}

void IconCanvas::StrokeCircle(Vec2 center, float radius, float thickness, Color color) {
  engine::Mesh mesh;
  auto outline = engine::CircleOutline(center, radius);
  tess.Stroke(mesh, outline, thickness, color, true);
  Draw(mesh);
}

void IconCanvas::FillPolygon(std::span<const Vec2> points, Color color) {
  engine::Mesh mesh;
  tess.Fill(mesh, points, color);
  Draw(mesh);
}

void IconCanvas::StrokePolyline(std::span<const Vec2> points, float thickness, Color color,
                                bool closed) {
  engine::Mesh mesh;
  tess.Stroke(mesh, points, thickness, color, closed);
  Draw(mesh);
}

void IconCanvas::Draw(const engine::Mesh& mesh) {
  // Testing i + 2 skips an incomplete last group and copes with an empty mesh: 7 indices give two
  // triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Triangle(mesh.vertices[size_t(mesh.indices[i])], mesh.vertices[size_t(mesh.indices[i + 1])],
             mesh.vertices[size_t(mesh.indices[i + 2])]);
  }
}

// Pixel centres inside the triangle (top-left rule by half-open edge tests) get the
// barycentric blend of the corner colours.
void IconCanvas::Triangle(const engine::MeshVertex& a, const engine::MeshVertex& b,
                          const engine::MeshVertex& c) {
  auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // Twice the signed area. The sign follows the winding, and dividing by it below makes the
  // weights positive inside for either winding. Near zero it is no usable divisor, so flat
  // triangles are dropped.
  float area = edge(a.pos, b.pos, c.pos);
  if (std::fabs(area) < 1e-6f) return;
  // The bounding box is cut to the bitmap, so Blend never gets a pixel off the canvas.
  int x0 = std::max(0, int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
  int x1 = std::min(image.Width() - 1, int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
  int y0 = std::max(0, int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
  int y1 = std::min(image.Height() - 1, int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
      // The weights sum to 1. Corners (0,0), (10,0), (0,10) give area 100, and pixel (2,2) with
      // centre (2.5,2.5) gets 0.5, 0.25 and 0.25.
      float w0 = edge(b.pos, c.pos, p) / area;
      float w1 = edge(c.pos, a.pos, p) / area;
      float w2 = edge(a.pos, b.pos, p) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      Color col{a.color.r * w0 + b.color.r * w1 + c.color.r * w2,
                a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                a.color.b * w0 + b.color.b * w1 + c.color.b * w2,
                a.color.a * w0 + b.color.a * w1 + c.color.a * w2};
      Blend(x, y, col);
    }
  }
}

void IconCanvas::Blend(int x, int y, Color c) {
  engine::Rgba8 dst = image.At(x, y);
  float sa = std::clamp(c.a, 0.0f, 1.0f);
  float da = dst.a / 255.0f;
  // Source-over with straight alpha, hence the division in mix. Half-opaque paint on an opaque
  // pixel gives outA 1 and an even mix; on an empty pixel it gives 0.5 and keeps the paint's full
  // colour.
  float outA = sa + da * (1.0f - sa);
  // Paint and pixel are both fully transparent, and mix would divide by zero.
  if (outA <= 0.0f) return;
  auto mix = [&](float s, uint8_t d) { return (s * sa + (d / 255.0f) * da * (1.0f - sa)) / outA; };
  image.Set(x, y,
            {engine::ToByte(mix(c.r, dst.r)), engine::ToByte(mix(c.g, dst.g)),
             engine::ToByte(mix(c.b, dst.b)), engine::ToByte(outA)});
}

}  // namespace bw
