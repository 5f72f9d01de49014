#pragma once
// Draws on a 1280x720 target texture with SDL_Renderer: shapes as pixel rectangles from their
// area coverage (solid insides as large rectangles, soft edges as rows and columns of partly
// covered pixels; the software renderer fills rectangles far faster than triangles), sprites
// as textures, text from the line cache.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/IRenderer.h"
#include "engine/render/CoverageRasterizer.h"
#include "engine/render/SpanRects.h"
#include "engine/sdl/SdlTextCache.h"

namespace bw::engine {

/// The SDL implementation of IRenderer. The canvas texture is the render target between
/// BeginCanvas and EndCanvas.
class SdlRenderer final : public IRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Ready() const { return canvas != nullptr; }
  void BeginCanvas();
  void EndCanvas();
  SDL_Texture* Canvas() const { return canvas; }
  SdlTextCache& Text() { return *text; }

  void Clear(Color color) override;
  void FillRoundedRect(const RectF& rect, float radius, Color color) override;
  void StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void StrokeCircle(Vec2 center, float radius, float thickness, Color color) override;
  void FillArc(Vec2 center, float innerRadius, float outerRadius, float startDeg, float sweepDeg,
               Color color) override;
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void DrawLine(Vec2 from, Vec2 to, float thickness, Color color) override;
  void StrokePolyline(std::span<const Vec2> points, float thickness, Color color,
                      bool closed) override;
  TextureId CreateTexture(const Bitmap& image) override;
  void DestroyTexture(TextureId texture) override;
  void DrawSprite(TextureId texture, const SpriteDraw& draw) override;
  void DrawText(std::string_view utf8, const RectF& box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;
  void SetClip(std::optional<RectF> clip) override;
  std::optional<RectF> Clip() const override { return clipRect; }
  void SetAntiAlias(bool on) override { antiAlias = on; }

 private:
  /// Starts a shape on the raster, limited to the clip; false when nothing would show.
  bool BeginShape(Color color);
  /// Fills the shape on the raster with `color`.
  void FillShape(Color color);
  static int PixelSize(const TextStyle& style);

  SDL_Renderer* renderer;
  SDL_Texture* canvas = nullptr;
  std::unique_ptr<SdlTextCache> text;
  bool antiAlias = true;
  CoverageRasterizer raster;
  SpanRects rects;
  std::vector<SDL_FRect> fillBuffer;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  std::unordered_map<TextureId, Texture> textures;
  TextureId nextTexture = 1;
  std::optional<RectF> clipRect;
};

}  // namespace bw::engine
