#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/TextLayout.h"

namespace bw::engine {

namespace {
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer(renderer) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             Reference_Width, Reference_Height);
  if (!canvas) {
    SDL_Log("render: cannot create the canvas: %s", SDL_GetError());
    return;
  }
  // The canvas replaces what is under it when it is scaled to the window.
  SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  text = std::make_unique<SdlTextCache>(renderer);
}

SdlRenderer::~SdlRenderer() {
  text.reset();
  for (auto& [id, tex] : textures) SDL_DestroyTexture(tex.texture);
  if (canvas) SDL_DestroyTexture(canvas);
}

void SdlRenderer::BeginCanvas() {
  SDL_SetRenderTarget(renderer, canvas);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SetClip(std::nullopt);
}

void SdlRenderer::EndCanvas() {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
}

void SdlRenderer::Flush(const Mesh& m) {
  if (m.indices.empty()) return;
  vertexBuffer.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    vertexBuffer[i].position = {m.vertices[i].pos.x, m.vertices[i].pos.y};
    vertexBuffer[i].color = ToSdl(m.vertices[i].color);
    vertexBuffer[i].tex_coord = {0, 0};
  }
  SDL_RenderGeometry(renderer, nullptr, vertexBuffer.data(), int(vertexBuffer.size()),
                     m.indices.data(), int(m.indices.size()));
}

void SdlRenderer::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
  if (rect.w <= 0 || rect.h <= 0 || color.a <= 0.0f) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer, &r);
}

void SdlRenderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  if (radius < 0.5f) return FillRect(rect, color);
  if (tess.AntiAlias()) {
    mesh.Clear();
    std::vector<Vec2> outline = RoundedRectOutline(rect, radius);
    tess.Fill(mesh, outline, color);
    Flush(mesh);
    return;
  }
  // The straight middle as three rectangles that do not overlap (the software renderer
  // fills rectangles far faster than triangles), the corners as quarter discs.
  float r = radius;
  FillRect({rect.x + r, rect.y, rect.w - 2 * r, rect.h}, color);
  FillRect({rect.x, rect.y + r, r, rect.h - 2 * r}, color);
  FillRect({rect.Right() - r, rect.y + r, r, rect.h - 2 * r}, color);
  mesh.Clear();
  const Vec2 centers[4] = {{rect.Right() - r, rect.y + r}, {rect.Right() - r, rect.Bottom() - r},
                           {rect.x + r, rect.Bottom() - r}, {rect.x + r, rect.y + r}};
  const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
  for (int i = 0; i < 4; ++i) {
    std::vector<Vec2> quarter = ArcPoints(centers[i], r, starts[i], 90.0f);
    quarter.insert(quarter.begin(), centers[i]);
    tess.Fill(mesh, quarter, color);
  }
  Flush(mesh);
}

void SdlRenderer::StrokeRoundedRect(const RectF& rect, float radius, float thickness,
                                    Color color) {
  // The band lies inside the rectangle: its outer edge is the rectangle's edge.
  float half = thickness * 0.5f;
  RectF mid{rect.x + half, rect.y + half, rect.w - thickness, rect.h - thickness};
  if (mid.w <= 0 || mid.h <= 0) return FillRoundedRect(rect, radius, color);
  mesh.Clear();
  std::vector<Vec2> outline = RoundedRectOutline(mid, std::max(0.0f, radius - half));
  tess.Stroke(mesh, outline, thickness, color, true);
  Flush(mesh);
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
  mesh.Clear();
  std::vector<Vec2> outline = CircleOutline(center, radius);
  tess.Fill(mesh, outline, color);
  Flush(mesh);
}

void SdlRenderer::StrokeCircle(Vec2 center, float radius, float thickness, Color color) {
  mesh.Clear();
  std::vector<Vec2> outline = CircleOutline(center, radius);
  tess.Stroke(mesh, outline, thickness, color, true);
  Flush(mesh);
}

void SdlRenderer::FillArc(Vec2 center, float innerRadius, float outerRadius, float startDeg,
                          float sweepDeg, Color color) {
  mesh.Clear();
  std::vector<Vec2> outer = ArcPoints(center, outerRadius, startDeg, sweepDeg);
  if (innerRadius <= 0.0f) {
    outer.insert(outer.begin(), center);
    tess.Fill(mesh, outer, color);
  } else {
    std::vector<Vec2> inner = ArcPoints(center, innerRadius, startDeg, sweepDeg);
    inner.resize(outer.size(), inner.empty() ? center : inner.back());
    tess.Band(mesh, outer, inner, color, false);
  }
  Flush(mesh);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  // An axis-aligned rectangle (a ground band, a wall) is a plain rectangle fill.
  if (points.size() == 4) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const Vec2* p = points.data();
    bool aligned = (same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) &&
                    same(p[3].x, p[0].x)) ||
                   (same(p[0].x, p[1].x) && same(p[1].y, p[2].y) && same(p[2].x, p[3].x) &&
                    same(p[3].y, p[0].y));
    if (aligned) {
      float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
      float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
      float x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
      float y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
      return FillRect({x0, y0, x1 - x0, y1 - y0}, color);
    }
  }
  mesh.Clear();
  tess.Fill(mesh, points, color);
  Flush(mesh);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, float thickness, Color color) {
  Vec2 pts[2] = {from, to};
  StrokePolyline(pts, thickness, color, false);
}

void SdlRenderer::StrokePolyline(std::span<const Vec2> points, float thickness, Color color,
                                 bool closed) {
  mesh.Clear();
  tess.Stroke(mesh, points, thickness, color, closed);
  Flush(mesh);
}

TextureId SdlRenderer::CreateTexture(const Bitmap& image) {
  if (image.Empty()) return 0;
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.Width(), image.Height());
  if (!tex) return 0;
  SDL_UpdateTexture(tex, nullptr, image.Bytes().data(), image.Width() * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  TextureId id = nextTexture++;
  textures[id] = {tex, image.Width(), image.Height()};
  return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures.find(texture);
  if (it == textures.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures.erase(it);
}

void SdlRenderer::DrawSprite(TextureId texture, const SpriteDraw& d) {
  auto it = textures.find(texture);
  if (it == textures.end()) return;
  SDL_Color tint = ToSdl(d.tint);
  if (tint.a == 0) return;
  const Texture& t = it->second;
  SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t.texture, tint.a);
  SDL_Rect src{int(std::lround(d.source.x * float(t.width))),
               int(std::lround(d.source.y * float(t.height))),
               int(std::lround(d.source.w * float(t.width))),
               int(std::lround(d.source.h * float(t.height)))};
  if (src.w <= 0 || src.h <= 0) return;
  float w = d.size.x * std::fabs(d.scale.x), h = d.size.y * std::fabs(d.scale.y);
  SDL_FRect dst{d.center.x - w * 0.5f, d.center.y - h * 0.5f, w, h};
  int flip = SDL_FLIP_NONE;
  if (d.flipX != (d.scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (d.scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer, t.texture, &src, &dst, d.rotationDeg, nullptr,
                    SDL_RendererFlip(flip));
}

int SdlRenderer::PixelSize(const TextStyle& style) {
  return std::max(1, int(std::lround(style.size)));
}

void SdlRenderer::DrawText(std::string_view utf8, const RectF& box, const TextStyle& style) {
  if (!text || utf8.empty() || style.color.a <= 0.0f) return;
  int px = PixelSize(style);
  TextLayout layout = LayoutText(utf8, style, box.w, [&](std::string_view line) {
    return text->LineWidth(line, px, style.weight);
  });
  SDL_Color c = ToSdl(style.color);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    TextTexture t = text->Line(layout.lines[i].text, px, style.weight);
    if (!t.texture) continue;
    Vec2 pos = LinePosition(layout, i, box, style);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    // Each line's glyph box is centred in its line slot; whole pixels keep glyphs sharp.
    SDL_FRect dst{std::round(pos.x), std::round(pos.y + (layout.lineHeight - float(t.height)) * 0.5f),
                  float(t.width), float(t.height)};
    SDL_RenderCopyF(renderer, t.texture, nullptr, &dst);
  }
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  if (!text) return {};
  int px = PixelSize(style);
  TextLayout layout = LayoutText(utf8, style, maxWidth, [&](std::string_view line) {
    return text->LineWidth(line, px, style.weight);
  });
  return {layout.width, layout.height};
}

void SdlRenderer::SetClip(std::optional<RectF> clip) {
  clipRect = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
  int x1 = int(std::ceil(clip->Right())), y1 = int(std::ceil(clip->Bottom()));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace bw::engine
