#pragma once
// Draws the 1280x720 canvas in memory: shapes straight into its pixels from their area
// coverage, sprites and text through an SDL software renderer on the same pixels. Each
// finished frame is uploaded to a texture of the window's renderer, which scales it to the
// window. The picture is the same on every machine, with or without a graphics card.
#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/draw/CoverageRasterizer.h"
#include "engine/draw/PictureBlit.h"
#include "engine/draw/PictureCache.h"
#include "engine/draw/SpanPainter.h"
#include "engine/platform/IRenderer.h"
#include "engine/sdl/SdlTextCache.h"

namespace bw::engine {

/// The SDL implementation of IRenderer. Drawing goes to the canvas between BeginCanvas and
/// EndCanvas; EndCanvas puts the frame into the canvas texture.
class SdlRenderer final : public IRenderer {
 public:
  /// `windowRenderer` draws the window; the canvas texture belongs to it.
  explicit SdlRenderer(SDL_Renderer* windowRenderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Ready() const { return canvas != nullptr; }
  /// Cached pictures as textures of the window's renderer, copied by it; only what is drawn
  /// live goes through the canvas, uploaded where it was drawn before each picture. Off (the
  /// default), the whole frame is drawn on the CPU. Ignored when the textures cannot be made.
  void SetDrawWithTextures(bool on);
  bool DrawsWithTextures() const { return textured; }
  void BeginCanvas();
  void EndCanvas();
  /// The finished frame, a texture of the window's renderer.
  SDL_Texture* Canvas() const { return textured ? frame : canvas; }
  /// Copies the canvas as drawn so far into `image` (1280x720 RGBA); false on failure.
  bool ReadCanvas(Bitmap& image);
  SdlTextCache& Text() { return *text; }
  /// Whether shapes that stay the same are drawn from cached pictures (on by default); off
  /// draws every shape live each frame.
  void SetPictureCache(bool on);
  bool PictureCacheOn() const { return picturesOn; }
  PictureCache& Pictures() { return pictures; }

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
  bool DrawPicture(uint64_t key, Vec2 anchor, bool snap) override;
  bool BeginPicture(uint64_t key, Vec2 anchor, bool snap) override;
  void EndPicture() override;

 private:
  /// The clip (or the whole canvas) in whole pixels: x0, y0, x1, y1.
  std::array<int, 4> ClipPixels() const;
  /// Starts a shape on the raster, limited to the clip; false when nothing would show.
  bool BeginShape(Color color);
  /// Paints the shape on the raster in `color` onto the canvas.
  void FillShape(Color color);
  static int PixelSize(const TextStyle& style);
  /// Carries out a clear that is still waiting (see Clear).
  void FlushClear();
  /// Whether `points` outline an opaque axis-aligned rectangle over the whole canvas.
  bool CoversCanvas(std::span<const Vec2> points, Color color) const;
  /// The pixel a picture's anchor lands on and the picture's full key.
  struct PicturePlace {
    int x = 0, y = 0;
    Vec2 shift;  // what moves the shapes onto the snapped anchor
    uint64_t key = 0;
  };
  PicturePlace PlacePicture(uint64_t key, Vec2 anchor, bool snap) const;
  /// Ends a picture that cannot be finished: its shapes so far go onto the canvas.
  void AbandonPicture();
  /// Empties the work lists of making a picture, letting go of large ones.
  void ReleaseCaptureWork();
  PixelTarget Target() const;
  /// Puts `picture`, anchored on pixel (x, y), on the frame as it is drawn: blitted onto the
  /// canvas, or with textures copied by the window's renderer.
  void ShowPicture(const Picture& picture, int x, int y);
  /// With textures: copies what was drawn live since the last picture onto the frame and
  /// clears that part of the canvas.
  void FlushLive();
  /// Widens the part of the canvas drawn live since the last picture.
  void MarkLive(int x0, int y0, int x1, int y1);
  /// The key of a line's picture: its text, size, weight and colour.
  static uint64_t TextKey(std::string_view line, int px, const TextStyle& style);
  /// Makes the picture of a line of text under `key` when it is asked for again (after a
  /// miss); null to draw the line's mask live.
  const Picture* TextPicture(uint64_t key, const TextStyle& style, const TextMask& mask);
  /// Paints the captured shapes with `painter`, moved by (dx, dy).
  void PaintCaptured(SpanPainter& onto, int dx, int dy);

  /// (Re)makes the canvas pixels and their software renderer: in the canvas texture's own
  /// memory, or in a surface of their own (0xAARRGGBB); false when that cannot be done.
  bool MakeCanvas(bool inTexture);

  SDL_Surface* surface = nullptr;    // the canvas pixels
  bool direct = false;               // `surface` is the memory of the canvas texture
  SDL_Renderer* renderer = nullptr;  // a software renderer drawing on `surface`
  SDL_Texture* canvas = nullptr;     // the finished frame, on the window's renderer
  std::unique_ptr<SdlTextCache> text;
  bool antiAlias = true;
  CoverageRasterizer raster;
  std::optional<SpanPainter> painter;
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  std::unordered_map<TextureId, Texture> textures;
  TextureId nextTexture = 1;
  std::optional<RectF> clipRect;
  // A clear waits until something else is drawn: when that is an opaque shape over the
  // whole canvas (a background), the clear would be painted over at once and is left out.
  std::optional<Color> pendingClear;

  // Drawing with textures: the frame is a target texture of the window's renderer; the live
  // layer carries the canvas's live drawing onto it; each picture has a texture (by id).
  SDL_Renderer* window = nullptr;
  bool textured = false;
  SDL_Texture* frame = nullptr;
  SDL_Texture* live = nullptr;
  std::array<int, 4> liveRect{0, 0, 0, 0};  // x0, y0, x1, y1; empty when x1 <= x0
  std::vector<uint32_t> liveRow;
  std::unordered_map<uint32_t, SDL_Texture*> pictureTextures;
  uint32_t nextPictureTexture = 1;

  PictureCache pictures;
  bool picturesOn = true;
  uint64_t frames = 0;         // drawn so far
  uint64_t evictedAtTrim = 0;  // pictures dropped when memory was last given back
  // The picture being made: between BeginPicture and EndPicture, shapes are swept into
  // `capturedSpans` instead of onto the canvas.
  bool capturing = false;
  bool captureCropped = false;  // a shape of the picture reached beyond what is kept
  PicturePlace capture;
  struct CapturedShape {
    Color color;
    bool soft = true;
    size_t firstSpan = 0;
  };
  // Within the canvas and the margin of a picture, so 16 bits hold every place and length.
  struct CapturedSpan {
    int16_t x, y;
    uint16_t count;
    float coverage;
  };
  std::vector<CapturedShape> capturedShapes;
  std::vector<CapturedSpan> capturedSpans;
  // Work lists of painting a picture row by row: spans (with their shape) by row, where each
  // row's begin, and one row of pixels.
  struct OrderedSpan {
    uint32_t span, shape;
  };
  std::vector<OrderedSpan> spanOrder;
  std::vector<uint32_t> rowFirst, rowFill;
  std::vector<uint32_t> rowPixels;
};

}  // namespace bw::engine
