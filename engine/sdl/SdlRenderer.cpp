#include "engine/sdl/SdlRenderer.h"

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
  for (auto& [id, tex] : textures) SDL_DestroyTexture(tex);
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

void SdlRenderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
  mesh.Clear();
  std::vector<Vec2> outline = RoundedRectOutline(rect, radius);
  tess.Fill(mesh, outline, color);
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
  textures[id] = tex;
  return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures.find(texture);
  if (it == textures.end()) return;
  SDL_DestroyTexture(it->second);
  textures.erase(it);
}

void SdlRenderer::DrawSprite(TextureId texture, const SpriteDraw& d) {
  auto it = textures.find(texture);
  if (it == textures.end()) return;
  SDL_Color tint = ToSdl(d.tint);
  if (tint.a == 0) return;
  SDL_SetTextureColorMod(it->second, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(it->second, tint.a);
  float w = d.size.x * std::fabs(d.scale.x), h = d.size.y * std::fabs(d.scale.y);
  SDL_FRect dst{d.center.x - w * 0.5f, d.center.y - h * 0.5f, w, h};
  int flip = SDL_FLIP_NONE;
  if (d.flipX != (d.scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (d.scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer, it->second, nullptr, &dst, d.rotationDeg, nullptr,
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
