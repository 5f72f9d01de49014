/*
 * Paints one frame of a figure into a square bitmap on the CPU. PaintFigure measures the frame and
 * hands the rectangle to PaintFigureWindow, which maps it to pixels, turns the parts into
 * triangles and has MeshPainter blend them in drawing order. The icon functions turn a name into a
 * library key, give nothing when the library lacks it, and otherwise paint the first frame.
 */
#include "art/ArtRaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtLibrary.h"
#include "core/EnumTraits.h"
#include "engine/draw/Tessellator.h"

namespace bw {

using engine::Color;
using engine::Vec2;

namespace {

/// Blends triangles of a mesh into a bitmap (pixel centres, barycentric colours).
class MeshPainter {
 public:
  // Keeps a reference, so the bitmap must outlive the painter.
  explicit MeshPainter(engine::Bitmap& image) : image_(image) {}

  void Draw(const engine::Mesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Triangle(mesh.vertices[size_t(mesh.indices[i])], mesh.vertices[size_t(mesh.indices[i + 1])],
               mesh.vertices[size_t(mesh.indices[i + 2])]);
    }
  }

 private:
  // Twice the signed area of the triangle p, q, r; the sign tells on which side of the line p-q
  // the point r lies. (0, 0), (4, 0), (0, 4) gives 16, and swapping two corners gives -16.
  static float Edge(Vec2 p, Vec2 q, Vec2 r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  }

  void Triangle(const engine::MeshVertex& a, const engine::MeshVertex& b,
                const engine::MeshVertex& c) {
    const float area = Edge(a.pos, b.pos, c.pos);
    // A triangle without area covers nothing, and the weights below divide by this value.
    if (std::fabs(area) < 1e-6f) return;
    // The box is cut to the bitmap. For a triangle wholly outside, the start passes the end and
    // the loops do not run.
    const int x0 = std::max(0, int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
    const int x1 =
        std::min(image_.Width() - 1, int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
    const int y1 =
        std::min(image_.Height() - 1, int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
        // Dividing by the signed area makes the weights positive inside the triangle for either
        // winding. They add up to 1, so they also mix the corner colours.
        const float w0 = Edge(b.pos, c.pos, p) / area, w1 = Edge(c.pos, a.pos, p) / area,
                    w2 = Edge(a.pos, b.pos, p) / area;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        Blend(x, y,
              {a.color.r * w0 + b.color.r * w1 + c.color.r * w2,
               a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
               a.color.b * w0 + b.color.b * w1 + c.color.b * w2,
               a.color.a * w0 + b.color.a * w1 + c.color.a * w2});
      }
    }
  }

  // Draws the colour over the pixel with straight (not premultiplied) alpha. Half-transparent
  // white over opaque black gives outA = 0.5 + 1 * 0.5 = 1 and a mid grey.
  void Blend(int x, int y, Color c) {
    const engine::Rgba8 d = image_.At(x, y);
    const float sa = std::clamp(c.a, 0.0f, 1.0f), da = d.a / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    // Both colours are fully transparent here, and `mix` would divide by zero.
    if (outA <= 0.0f) return;
    auto mix = [&](float s, uint8_t dv) {
      return (s * sa + dv / 255.0f * da * (1.0f - sa)) / outA;
    };
    image_.Set(x, y,
               {engine::ToByte(mix(c.r, d.r)), engine::ToByte(mix(c.g, d.g)),
                engine::ToByte(mix(c.b, d.b)), engine::ToByte(outA)});
  }

  engine::Bitmap& image_;
};

}  // namespace

engine::Bitmap PaintFigure(const ArtFigure& figure, int size, int frame) {
  return PaintFigureWindow(figure, size, figure.Bounds(frame), frame);
}

engine::Bitmap PaintFigureWindow(const ArtFigure& figure, int size, const engine::RectF& b,
                                 int frame) {
  engine::Bitmap image(size, size);
  if (size <= 0) return image;
  const float margin = float(size) / 12.0f;
  // The longer side sets the scale, so proportions are kept and the shorter side is centred. At
  // size 120 the margin is 10, and a window 2 units high gets (120 - 20) / 2 = 50 pixels per unit.
  const float extent = std::max(b.w, b.h);
  if (extent <= 0.0f) return image;
  const float ppu = (float(size) - 2.0f * margin) / extent;
  const Vec2 centre{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
  // Figure space has y up while bitmap rows count downwards, hence the minus sign for y.
  auto toPixel = [&](Vec2 v) {
    return Vec2{float(size) * 0.5f + (v.x - centre.x) * ppu,
                float(size) * 0.5f - (v.y - centre.y) * ppu};
  };
  engine::Tessellator tess(true);
  MeshPainter painter(image);
  engine::Mesh mesh;
  // Outline widths are canvas units at 100 per world unit; icons keep the same weight.
  const float widthScale = std::max(0.35f, ppu / 100.0f);
  for (const engine::SpritePart& p : figure.BuildFrame(frame)) {
    std::vector<Vec2> pts = PartPoints(p, ppu);
    if (pts.size() < 2) continue;
    for (Vec2& v : pts) v = toPixel(v);
    mesh.Clear();
    if (p.shape == engine::SpriteShape::Line) {
      // Kept at least 1 pixel wide so that a thin line still shows in a small icon. Its colour is
      // the part's fill colour.
      tess.Stroke(mesh, pts, std::max(1.0f, p.outlineWidth * widthScale), p.color, false);
    } else {
      // The fill goes into the mesh before the outline, so the outline is painted over the fill's
      // edge.
      tess.Fill(mesh, pts, p.color);
      if (p.outlineWidth > 0.0f && p.outlineColor.a > 0.0f) {
        tess.Stroke(mesh, pts, p.outlineWidth * widthScale, p.outlineColor, true);
      }
    }
    painter.Draw(mesh);
  }
  return image;
}

std::optional<engine::Bitmap> PaintArtIcon(std::string_view name, int size, ArtLibrary& library) {
  const std::string key = "Icon/" + std::string(name);
  // Has is asked first because Get throws for an unknown key. An icon that exists but has a bad
  // description still throws.
  if (!library.Has(key) || size <= 0) return std::nullopt;
  return PaintFigure(*library.Get(key), size);
}

std::optional<engine::Bitmap> PaintArtIcon(std::string_view name, int size) {
  return PaintArtIcon(name, size, ArtLibrary::Global());
}

std::optional<engine::Bitmap> PaintMoneyIcon(MoneyType moneyType, int size) {
  return PaintArtIcon(EnumName(moneyType), size);
}

}  // namespace bw
