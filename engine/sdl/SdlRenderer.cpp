#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/draw/PictureBlit.h"
#include "engine/draw/PictureKey.h"
#include "engine/draw/Tessellator.h"
#include "engine/platform/TextLayout.h"

namespace bw::engine {

namespace {
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
// How far beyond the canvas a picture keeps its shapes (pixels): a sprite that moves a little
// off the edge keeps its picture, a map layer wider than the canvas keeps only what shows.
constexpr int Picture_Margin = 32;
// What the rasteriser's buffers hold for a shape over the whole canvas and the margin of a
// picture (rows padded); they are let go of beyond that.
constexpr size_t Canvas_Cells = size_t(Reference_Width + 2 * Picture_Margin + 16) *
                                size_t(Reference_Height + 2 * Picture_Margin);
// After a picture is made they are let go of beyond this (a quarter of the canvas): with
// pictures the large shapes (backgrounds, panels) are rasterised once, so the buffers need
// not stay large.
constexpr size_t Picture_Cells = Canvas_Cells / 4;
// How often (frames) the memory of dropped pictures is handed back to the system.
constexpr uint64_t Trim_Frames = 600;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* windowRenderer) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  window = windowRenderer;
  // On SDL's own software window renderer the canvas texture is a surface in memory: the
  // canvas is drawn straight into it, in the window's pixel format, so a frame reaches the
  // window with one plain copy and no conversion.
  SDL_RendererInfo info{};
  const bool softwareWindow = SDL_GetRendererInfo(windowRenderer, &info) == 0 && info.name &&
                              std::strcmp(info.name, "software") == 0;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (softwareWindow) {
    SDL_Window* shown = SDL_RenderGetWindow(windowRenderer);
    SDL_Surface* pixels = shown ? SDL_GetWindowSurface(shown) : nullptr;
    if (pixels && pixels->format->format == SDL_PIXELFORMAT_RGB888) format = SDL_PIXELFORMAT_RGB888;
  }
  canvas = SDL_CreateTexture(windowRenderer, format, SDL_TEXTUREACCESS_STREAMING, Reference_Width,
                             Reference_Height);
  if (canvas && softwareWindow && !MakeCanvas(true)) MakeCanvas(false);
  if (canvas && !surface) MakeCanvas(false);
  if (!renderer) {
    if (canvas) SDL_DestroyTexture(canvas);
    canvas = nullptr;
  }
  if (!canvas) {
    SDL_Log("render: cannot create the canvas: %s", SDL_GetError());
    return;
  }
  // The canvas replaces what is under it when it is scaled to the window.
  SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
  text = std::make_unique<SdlTextCache>();
  pictures.onDrop = [this](Picture& picture) {
    if (auto it = pictureTextures.find(picture.texture); it != pictureTextures.end()) {
      SDL_DestroyTexture(it->second);
      pictureTextures.erase(it);
    }
    picture.texture = 0;
  };
}

bool SdlRenderer::MakeCanvas(bool inTexture) {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  surface = nullptr;
  painter.reset();
  direct = false;
  if (inTexture) {
    Uint32 format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(canvas, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(canvas, nullptr, &pixels, &pitch) != 0) {
      return false;
    }
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, Reference_Width, Reference_Height, 32,
                                                 pitch, format);
    SDL_UnlockTexture(canvas);
    direct = surface != nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, Reference_Width, Reference_Height, 32,
                                             SDL_PIXELFORMAT_ARGB8888);
  }
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    direct = false;
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  painter.emplace(static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
  return true;
}

SdlRenderer::~SdlRenderer() {
  text.reset();
  pictures.Clear();
  if (frame) SDL_DestroyTexture(frame);
  if (live) SDL_DestroyTexture(live);
  for (auto& [id, tex] : textures) SDL_DestroyTexture(tex.texture);
  if (canvas) SDL_DestroyTexture(canvas);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

void SdlRenderer::SetDrawWithTextures(bool on) {
  if (capturing) AbandonPicture();
  pictures.Clear();  // their textures belong to the path they were drawn on
  textured = false;
  if (!on || !Ready()) return;
  // The live layer needs the canvas's alpha: a canvas in the window's format has none. The
  // sprite textures belong to the canvas's renderer, so it is made again only before any.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (!textures.empty() || !MakeCanvas(false)) {
      SDL_Log("render: cannot draw with textures after sprites were loaded");
      if (!renderer) MakeCanvas(true);
      return;
    }
    SetClip(clipRect);
  }
  if (!frame) {
    frame = SDL_CreateTexture(window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              Reference_Width, Reference_Height);
  }
  if (!live) {
    live = SDL_CreateTexture(window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             Reference_Width, Reference_Height);
  }
  if (!frame || !live) {
    SDL_Log("render: cannot draw with textures: %s", SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(live, SDL_BLENDMODE_BLEND);
  textured = true;
}

void SdlRenderer::BeginCanvas() {
  if (capturing) AbandonPicture();
  pictures.BeginFrame();
#if defined(__GLIBC__)
  // Pictures come and go in many sizes; what they leave free between the ones kept is given
  // back now and then, so the process does not grow with the pictures made over an hour.
  if (++frames % Trim_Frames == 0 && pictures.Stats().evicted != evictedAtTrim) {
    evictedAtTrim = pictures.Stats().evicted;
    malloc_trim(0);
  }
#endif
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SetClip(std::nullopt);
  if (textured) {
    SDL_SetRenderTarget(window, frame);
    SDL_FillRect(surface, nullptr, 0);  // the live layer starts clear
    liveRect = {0, 0, 0, 0};
  }
}

void SdlRenderer::EndCanvas() {
  if (capturing) AbandonPicture();
  FlushClear();
  SDL_RenderFlush(renderer);
  if (textured) {
    FlushLive();
    SDL_SetRenderTarget(window, nullptr);
    return;
  }
  if (!direct) {
    SDL_UpdateTexture(canvas, nullptr, surface->pixels, surface->pitch);
    return;
  }
  // The canvas is the texture's memory; a lock hands the same pixels back.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(canvas, nullptr, &pixels, &pitch) != 0) return;
  if (pixels != surface->pixels) {
    for (int y = 0; y < Reference_Height; ++y) {
      std::memcpy(static_cast<uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch,
                  static_cast<uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                  size_t(Reference_Width) * 4);
    }
  }
  SDL_UnlockTexture(canvas);
}

bool SdlRenderer::ReadCanvas(Bitmap& image) {
  FlushClear();
  image = Bitmap(Reference_Width, Reference_Height);
  if (textured) {
    FlushLive();
    SDL_Texture* before = SDL_GetRenderTarget(window);
    SDL_SetRenderTarget(window, frame);
    const int read = SDL_RenderReadPixels(window, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          image.Bytes().data(), Reference_Width * 4);
    SDL_SetRenderTarget(window, before);
    if (read != 0) {
      SDL_Log("capture: %s", SDL_GetError());
      return false;
    }
    return true;
  }
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Bytes().data(),
                           Reference_Width * 4) != 0) {
    SDL_Log("capture: %s", SDL_GetError());
    return false;
  }
  return true;
}

// A clear covers the whole canvas whatever the clip, so it may wait; a later clear replaces
// a waiting one.
void SdlRenderer::Clear(Color color) {
  if (capturing) AbandonPicture();
  pendingClear = color;
}

void SdlRenderer::FlushClear() {
  if (!pendingClear) return;
  SDL_Color c = ToSdl(*pendingClear);
  pendingClear.reset();
  if (textured) {  // what was drawn live so far is cleared away with the frame
    SDL_RenderFlush(renderer);
    SDL_FillRect(surface, nullptr, 0);
    liveRect = {0, 0, 0, 0};
    SDL_RenderSetClipRect(window, nullptr);
    SDL_SetRenderDrawColor(window, c.r, c.g, c.b, c.a);
    SDL_RenderClear(window);
    return;
  }
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer);
}

bool SdlRenderer::CoversCanvas(std::span<const Vec2> points, Color color) const {
  if (clipRect || ToByte(color.a) != 255 || points.size() != 4) return false;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;  // such outlines draw nothing
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(x0 <= 0.0f && y0 <= 0.0f && x1 >= float(Reference_Width) &&
        y1 >= float(Reference_Height))) {
    return false;
  }
  // Every corner of the bounds must be a point, so the outline is the bounds themselves.
  for (float cx : {x0, x1}) {
    for (float cy : {y0, y1}) {
      bool found = false;
      for (Vec2 p : points) found = found || (p.x == cx && p.y == cy);
      if (!found) return false;
    }
  }
  return true;
}

std::array<int, 4> SdlRenderer::ClipPixels() const {
  std::array<int, 4> c{0, 0, Reference_Width, Reference_Height};
  if (clipRect) {
    c[0] = std::max(c[0], int(std::floor(clipRect->x)));
    c[1] = std::max(c[1], int(std::floor(clipRect->y)));
    c[2] = std::min(c[2], int(std::ceil(clipRect->Right())));
    c[3] = std::min(c[3], int(std::ceil(clipRect->Bottom())));
  }
  return c;
}

bool SdlRenderer::BeginShape(Color color) {
  if (!painter || ToByte(color.a) == 0) return false;
  FlushClear();
  if (capturing) {  // a picture is not clipped until it is drawn
    raster.Begin(-Picture_Margin, -Picture_Margin, Reference_Width + Picture_Margin,
                 Reference_Height + Picture_Margin);
    return true;
  }
  auto [x0, y0, x1, y1] = ClipPixels();
  if (x1 <= x0 || y1 <= y0) return false;
  raster.Begin(x0, y0, x1, y1);
  return true;
}

void SdlRenderer::FillShape(Color color) {
  if (capturing) {
    capturedShapes.push_back({color, antiAlias, capturedSpans.size()});
    raster.Sweep([&](int x, int y, int count, float coverage) {
      capturedSpans.push_back({int16_t(x), int16_t(y), uint16_t(count), coverage});
    });
    captureCropped = captureCropped || raster.Cropped();
    return;
  }
  SDL_RenderFlush(renderer);  // sprites and text queued before this shape land first
  painter->SetColor(color, antiAlias);
  if (textured) {
    raster.Sweep([&](int x, int y, int count, float coverage) {
      painter->Fill(x, y, count, coverage);
      MarkLive(x, y, x + count, y + 1);
    });
    return;
  }
  raster.Sweep(
      [&](int x, int y, int count, float coverage) { painter->Fill(x, y, count, coverage); });
}

void SdlRenderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
  if (!(rect.w > 0) || !(rect.h > 0)) return;
  std::vector<Vec2> outline = RoundedRectOutline(rect, radius);
  if (pendingClear && painter && CoversCanvas(outline, color)) pendingClear.reset();
  if (!BeginShape(color)) return;
  raster.AddContour(outline);
  FillShape(color);
}

void SdlRenderer::StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color) {
  // The band lies inside the rectangle: its outer edge is the rectangle's edge, and its
  // middle line is rounded by the radius less half the thickness.
  if (!(thickness > 0)) return;
  float half = thickness * 0.5f;
  RectF inner{rect.x + thickness, rect.y + thickness, rect.w - 2 * thickness,
              rect.h - 2 * thickness};
  if (inner.w <= 0 || inner.h <= 0) return FillRoundedRect(rect, radius, color);
  if (!BeginShape(color)) return;
  float middle = std::max(0.0f, radius - half);
  raster.AddContour(RoundedRectOutline(rect, middle > 0 ? middle + half : 0.0f));
  std::vector<Vec2> hole = RoundedRectOutline(inner, std::max(0.0f, middle - half));
  std::reverse(hole.begin(), hole.end());
  raster.AddContour(hole);
  FillShape(color);
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
  if (!(radius > 0) || !BeginShape(color)) return;
  raster.AddContour(CircleOutline(center, radius));
  FillShape(color);
}

void SdlRenderer::StrokeCircle(Vec2 center, float radius, float thickness, Color color) {
  if (!(thickness > 0) || !(radius > 0) || !BeginShape(color)) return;
  float half = thickness * 0.5f;
  raster.AddContour(CircleOutline(center, radius + half));
  if (radius > half) {
    std::vector<Vec2> hole = CircleOutline(center, radius - half);
    std::reverse(hole.begin(), hole.end());
    raster.AddContour(hole);
  }
  FillShape(color);
}

void SdlRenderer::FillArc(Vec2 center, float innerRadius, float outerRadius, float startDeg,
                          float sweepDeg, Color color) {
  if (!(outerRadius > 0) || sweepDeg == 0 || !BeginShape(color)) return;
  std::vector<Vec2> outline = ArcPoints(center, outerRadius, startDeg, sweepDeg);
  if (innerRadius > 0) {
    std::vector<Vec2> inner = ArcPoints(center, innerRadius, startDeg, sweepDeg);
    outline.insert(outline.end(), inner.rbegin(), inner.rend());
  } else {
    outline.push_back(center);
  }
  raster.AddContour(outline);
  FillShape(color);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  if (pendingClear && painter && CoversCanvas(points, color)) pendingClear.reset();
  if (!BeginShape(color)) return;
  raster.AddContour(points);
  FillShape(color);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, float thickness, Color color) {
  Vec2 pts[2] = {from, to};
  StrokePolyline(pts, thickness, color, false);
}

void SdlRenderer::StrokePolyline(std::span<const Vec2> points, float thickness, Color color,
                                 bool closed) {
  if (!BeginShape(color)) return;
  raster.AddStroke(points, thickness, closed);
  FillShape(color);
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
  if (capturing) AbandonPicture();
  auto it = textures.find(texture);
  if (it == textures.end()) return;
  FlushClear();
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
  if (textured) {  // a turned sprite may reach its circle
    const float reach = d.rotationDeg == 0.0f ? 0.5f : 0.71f;
    MarkLive(int(std::floor(d.center.x - std::max(w, h) * reach)) - 1,
             int(std::floor(d.center.y - std::max(w, h) * reach)) - 1,
             int(std::ceil(d.center.x + std::max(w, h) * reach)) + 1,
             int(std::ceil(d.center.y + std::max(w, h) * reach)) + 1);
  }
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
  if (!text || !painter || utf8.empty() || ToByte(style.color.a) == 0) return;
  if (capturing) AbandonPicture();
  FlushClear();
  int px = PixelSize(style);
  TextLayout layout = LayoutText(utf8, style, box.w, [&](std::string_view line) {
    return text->LineWidth(line, px, style.weight);
  });
  auto [clipX0, clipY0, clipX1, clipY1] = ClipPixels();
  SDL_RenderFlush(renderer);  // sprites queued before the text land first
  painter->SetColor(style.color, true);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string_view line = layout.lines[i].text;
    // A line kept as a picture needs no mask: its picture has the mask's size.
    const uint64_t key = picturesOn ? TextKey(line, px, style) : 0;
    const Picture* picture = key != 0 ? pictures.Find(key) : nullptr;
    const TextMask* mask = picture ? nullptr : text->Line(line, px, style.weight);
    if (!picture && !mask) continue;
    const int width = picture ? picture->width : mask->width;
    const int height = picture ? picture->height : mask->height;
    Vec2 pos = LinePosition(layout, i, box, style);
    // Each line's glyph box is centred in its line slot; whole pixels keep glyphs sharp.
    int x = int(std::lround(pos.x));
    int y = int(std::lround(pos.y + (layout.lineHeight - float(height)) * 0.5f));
    int from = std::max(0, clipX0 - x), to = std::min(width, clipX1 - x);
    if (to <= from) continue;
    if (picture) {
      ShowPicture(*picture, x, y);
      continue;
    }
    if (key != 0) {
      if (const Picture* made = TextPicture(key, style, *mask)) {
        ShowPicture(*made, x, y);
        text->Forget(line, px, style.weight);  // the picture holds the line from now on
        continue;
      }
    }
    if (textured)
      MarkLive(x + from, std::max(y, clipY0), x + to, std::min(y + mask->height, clipY1));
    for (int row = std::max(0, clipY0 - y); row < mask->height && y + row < clipY1; ++row) {
      const uint8_t* line = mask->coverage.data() + size_t(row) * size_t(mask->width);
      painter->FillMasked(x + from, y + row, line + from, to - from);
    }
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
  if (capturing) AbandonPicture();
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

void SdlRenderer::SetPictureCache(bool on) {
  if (capturing) AbandonPicture();
  picturesOn = on;
  if (!on) pictures.Clear();
}

SdlRenderer::PicturePlace SdlRenderer::PlacePicture(uint64_t key, Vec2 anchor, bool snap) const {
  PicturePlace place;
  PictureKey full(key);
  full.Add(antiAlias);
  if (snap) {
    place.x = int(std::lround(anchor.x));
    place.y = int(std::lround(anchor.y));
    place.shift = Vec2{float(place.x), float(place.y)} - anchor;
  } else {
    place.x = int(std::floor(anchor.x));
    place.y = int(std::floor(anchor.y));
    full.Add(anchor.x - float(place.x)).Add(anchor.y - float(place.y));
  }
  place.key = full.Value();
  return place;
}

bool SdlRenderer::DrawPicture(uint64_t key, Vec2 anchor, bool snap) {
  if (!picturesOn || capturing || !painter || !std::isfinite(anchor.x) ||
      !std::isfinite(anchor.y) || std::fabs(anchor.x) > 1e6f || std::fabs(anchor.y) > 1e6f) {
    return false;
  }
  PicturePlace place = PlacePicture(key, anchor, snap);
  const Picture* picture = pictures.Find(place.key);
  if (!picture) return false;
  auto [x0, y0, x1, y1] = ClipPixels();
  if (!picture->Holds(x0 - place.x, y0 - place.y, x1 - place.x, y1 - place.y)) {
    pictures.Reject(place.key);  // made elsewhere: part of what shows now was cut off
    return false;
  }
  // A background over the whole canvas paints over a clear at once: the clear is left out.
  if (pendingClear && !clipRect &&
      PictureCovers(*picture, place.x, place.y, 0, 0, Reference_Width, Reference_Height)) {
    pendingClear.reset();
  }
  FlushClear();
  ShowPicture(*picture, place.x, place.y);
  return true;
}

bool SdlRenderer::BeginPicture(uint64_t key, Vec2 anchor, bool snap) {
  if (!picturesOn || capturing || !painter || !std::isfinite(anchor.x) ||
      !std::isfinite(anchor.y) || std::fabs(anchor.x) > 1e6f || std::fabs(anchor.y) > 1e6f) {
    return false;
  }
  PicturePlace place = PlacePicture(key, anchor, snap);
  if (!pictures.ShouldStore(place.key)) return false;
  capture = place;
  capturing = true;
  captureCropped = false;
  capturedShapes.clear();
  capturedSpans.clear();
  raster.SetOffset(place.shift);
  return true;
}

void SdlRenderer::PaintCaptured(SpanPainter& onto, int dx, int dy) {
  for (size_t s = 0; s < capturedShapes.size(); ++s) {
    const CapturedShape& shape = capturedShapes[s];
    size_t end =
        s + 1 < capturedShapes.size() ? capturedShapes[s + 1].firstSpan : capturedSpans.size();
    onto.SetColor(shape.color, shape.soft);
    for (size_t i = shape.firstSpan; i < end; ++i) {
      const CapturedSpan& span = capturedSpans[i];
      onto.Fill(span.x + dx, span.y + dy, span.count, span.coverage);
    }
  }
}

void SdlRenderer::AbandonPicture() {
  capturing = false;
  raster.SetOffset({});
  raster.ReleaseBeyond(Canvas_Cells);
  SDL_RenderFlush(renderer);
  auto [x0, y0, x1, y1] = ClipPixels();
  // The captured spans reach beyond the clip; only the part inside it is painted.
  for (CapturedSpan& span : capturedSpans) {
    if (span.y < y0 || span.y >= y1) {
      span.count = 0;
      continue;
    }
    int from = std::max(int(span.x), x0), to = std::min(span.x + span.count, x1);
    span.x = int16_t(from);
    span.count = uint16_t(std::max(0, to - from));
    if (textured && span.count > 0) MarkLive(span.x, span.y, span.x + span.count, span.y + 1);
  }
  PaintCaptured(*painter, 0, 0);
  ReleaseCaptureWork();
}

// The work lists of a large picture (a background) are let go of: most pictures are small.
void SdlRenderer::ReleaseCaptureWork() {
  constexpr size_t Kept_Spans = 16384, Kept_Rows = 2048;
  raster.ReleaseBeyond(Picture_Cells);
  capturedShapes.clear();
  capturedSpans.clear();
  if (capturedSpans.capacity() > Kept_Spans) capturedSpans = {};
  if (spanOrder.capacity() > Kept_Spans) spanOrder = {};
  if (rowFirst.capacity() > Kept_Rows) rowFirst = {};
  if (rowFill.capacity() > Kept_Rows) rowFill = {};
  if (rowPixels.capacity() > Kept_Rows) rowPixels = {};
}

void SdlRenderer::EndPicture() {
  if (!capturing) return;
  capturing = false;
  raster.SetOffset({});
  raster.ReleaseBeyond(Canvas_Cells);
  int x0 = capture.x, y0 = capture.y, x1 = capture.x, y1 = capture.y;
  bool any = false;
  for (const CapturedSpan& span : capturedSpans) {
    if (span.count <= 0) continue;
    if (!any) {
      x0 = span.x, y0 = span.y, x1 = span.x + span.count, y1 = span.y + 1;
      any = true;
    }
    x0 = std::min(x0, int(span.x));
    x1 = std::max(x1, span.x + span.count);
    y0 = std::min(y0, int(span.y));
    y1 = std::max(y1, span.y + 1);
  }
  Picture picture;
  picture.width = x1 - x0;
  picture.height = y1 - y0;
  picture.originX = x0 - capture.x;
  picture.originY = y0 - capture.y;
  if (captureCropped) {
    picture.cropped = true;
    picture.reachX0 = -Picture_Margin - capture.x;
    picture.reachY0 = -Picture_Margin - capture.y;
    picture.reachX1 = Reference_Width + Picture_Margin - capture.x;
    picture.reachY1 = Reference_Height + Picture_Margin - capture.y;
  }
  // Painted a row at a time (spans sorted by row, each row's in drawing order) and packed
  // as it goes: the whole rectangle is never held.
  const size_t rows = size_t(picture.height);
  spanOrder.assign(capturedSpans.size(), {0, 0});
  rowFirst.assign(rows + 1, 0);
  for (const CapturedSpan& span : capturedSpans) {
    if (span.count > 0) ++rowFirst[size_t(span.y - y0) + 1];
  }
  for (size_t r = 0; r < rows; ++r) rowFirst[r + 1] += rowFirst[r];
  rowFill.assign(rowFirst.begin(), rowFirst.end() - 1);
  for (size_t s = 0; s < capturedShapes.size(); ++s) {
    const size_t end =
        s + 1 < capturedShapes.size() ? capturedShapes[s + 1].firstSpan : capturedSpans.size();
    for (size_t i = capturedShapes[s].firstSpan; i < end; ++i) {
      if (capturedSpans[i].count > 0)
        spanOrder[rowFill[size_t(capturedSpans[i].y - y0)]++] = {uint32_t(i), uint32_t(s)};
    }
  }
  rowPixels.resize(size_t(picture.width));
  SpanPainter onto(rowPixels.data(), picture.width, 1, picture.width * 4);
  picture.BeginRows();
  for (size_t r = 0; r < rows; ++r) {
    std::fill(rowPixels.begin(), rowPixels.end(), 0u);
    uint32_t shape = UINT32_MAX;
    for (size_t k = rowFirst[r]; k < rowFirst[r + 1]; ++k) {
      const CapturedSpan& span = capturedSpans[spanOrder[k].span];
      if (spanOrder[k].shape != shape) {
        shape = spanOrder[k].shape;
        onto.SetColor(capturedShapes[shape].color, capturedShapes[shape].soft);
      }
      onto.Fill(span.x - x0, 0, span.count, span.coverage);
    }
    picture.AddRow(rowPixels.data());
  }
  picture.pixels.shrink_to_fit();
  picture.runs.shrink_to_fit();
  if (!pictures.Fits(picture.Bytes())) {
    // Too large to keep: drawn live from now on, and this once straight from the spans.
    pictures.Refuse(capture.key);
    AbandonPicture();
    return;
  }
  const Picture* stored = pictures.Store(capture.key, std::move(picture));
  if (!stored) {  // the cache is full of pictures in use: drawn live this time
    AbandonPicture();
    return;
  }
  ReleaseCaptureWork();
  ShowPicture(*stored, capture.x, capture.y);
}

void SdlRenderer::MarkLive(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, Reference_Width);
  y1 = std::min(y1, Reference_Height);
  if (x1 <= x0 || y1 <= y0) return;
  if (liveRect[2] <= liveRect[0]) {
    liveRect = {x0, y0, x1, y1};
    return;
  }
  liveRect = {std::min(liveRect[0], x0), std::min(liveRect[1], y0), std::max(liveRect[2], x1),
              std::max(liveRect[3], y1)};
}

namespace {
// Premultiplied (as blending onto a clear canvas leaves it) to straight colour, which the
// renderers' "blend" mode expects.
uint32_t Straight(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0 || a == 255) return a == 0 ? 0u : p;
  auto channel = [&](int shift) {
    return std::min(255u, (((p >> shift) & 0xFFu) * 255u + a / 2) / a) << shift;
  };
  return (a << 24) | channel(16) | channel(8) | channel(0);
}
}  // namespace

void SdlRenderer::FlushLive() {
  if (!textured || liveRect[2] <= liveRect[0]) return;
  SDL_RenderFlush(renderer);
  const auto [x0, y0, x1, y1] = liveRect;
  liveRect = {0, 0, 0, 0};
  const int w = x1 - x0, h = y1 - y0;
  liveRow.resize(size_t(w) * size_t(h));
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            std::ptrdiff_t(y) * surface->pitch) +
                x0;
    uint32_t* out = liveRow.data() + size_t(y - y0) * size_t(w);
    for (int x = 0; x < w; ++x) out[x] = Straight(row[x]);
    std::fill_n(row, w, 0u);
  }
  SDL_Rect r{x0, y0, w, h};
  SDL_UpdateTexture(live, &r, liveRow.data(), w * 4);
  SDL_RenderSetClipRect(window, nullptr);
  SDL_RenderCopy(window, live, &r, &r);
}

void SdlRenderer::ShowPicture(const Picture& picture, int x, int y) {
  SDL_RenderFlush(renderer);  // sprites queued before the picture land first
  auto [cx0, cy0, cx1, cy1] = ClipPixels();
  if (!textured || picture.width <= 0 || picture.height <= 0) {
    BlitPicture(picture, Target(), x, y, cx0, cy0, cx1, cy1);
    return;
  }
  if (cx1 <= cx0 || cy1 <= cy0) return;
  SDL_Texture* texture = nullptr;
  if (auto it = pictureTextures.find(picture.texture); it != pictureTextures.end()) {
    texture = it->second;
  } else {
    texture = SDL_CreateTexture(window, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                picture.width, picture.height);
    if (texture) {
      std::vector<uint32_t> pixels = picture.Unpacked();
      for (uint32_t& p : pixels) p = Straight(p);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), picture.width * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      picture.texture = nextPictureTexture++;
      pictureTextures[picture.texture] = texture;
    }
  }
  if (!texture) {  // no texture to be had: onto the canvas, carried by the live layer
    BlitPicture(picture, Target(), x, y, cx0, cy0, cx1, cy1);
    MarkLive(x + picture.originX, y + picture.originY, x + picture.originX + picture.width,
             y + picture.originY + picture.height);
    return;
  }
  FlushLive();
  SDL_Rect clip{cx0, cy0, cx1 - cx0, cy1 - cy0};
  SDL_Rect to{x + picture.originX, y + picture.originY, picture.width, picture.height};
  SDL_RenderSetClipRect(window, &clip);
  SDL_RenderCopy(window, texture, nullptr, &to);
  SDL_RenderSetClipRect(window, nullptr);
}

PixelTarget SdlRenderer::Target() const {
  return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

// A line of text in its colour is a picture too: its mask blended onto nothing, so copying it
// gives what blending the mask gives.
uint64_t SdlRenderer::TextKey(std::string_view line, int px, const TextStyle& style) {
  return PictureKey(0x54657874u)
      .Add(line)
      .Add(px)
      .Add(int(style.weight))
      .Add(int(ToByte(style.color.r)))
      .Add(int(ToByte(style.color.g)))
      .Add(int(ToByte(style.color.b)))
      .Add(int(ToByte(style.color.a)))
      .Value();
}

const Picture* SdlRenderer::TextPicture(uint64_t key, const TextStyle& style,
                                        const TextMask& mask) {
  if (mask.width <= 0 || mask.height <= 0 || !pictures.ShouldStore(key)) return nullptr;
  Picture picture;
  picture.width = mask.width;
  picture.height = mask.height;
  if (!pictures.Fits(size_t(picture.width) * size_t(picture.height) * 4)) {
    pictures.Refuse(key);
    return nullptr;
  }
  picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0u);
  SpanPainter onto(picture.pixels.data(), picture.width, picture.height, picture.width * 4);
  onto.SetColor(style.color, true);
  for (int row = 0; row < mask.height; ++row) {
    onto.FillMasked(0, row, mask.coverage.data() + size_t(row) * size_t(mask.width), mask.width);
  }
  picture.FindRuns();
  return pictures.Store(key, std::move(picture));
}

}  // namespace bw::engine
