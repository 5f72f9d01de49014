#pragma once
// A renderer that draws nothing. It counts the commands of the current frame and remembers
// the texts drawn, so tests can see what a screen would show.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IRenderer.h"

namespace bw::engine {

/// One text the frame would show.
struct DrawnText {
  std::string text;
  RectF box;
  TextStyle style;
};

class FontSet;

/// The no-op renderer of the headless backend. Text is measured with the same fonts as the
/// SDL backend, so layouts sized by their text come out the same; without a font it falls
/// back to a fixed approximation.
class HeadlessRenderer final : public IRenderer {
 public:
  HeadlessRenderer();
  ~HeadlessRenderer() override;
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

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
  void SetClip(std::optional<RectF> clip) override { clipRect = clip; }
  std::optional<RectF> Clip() const override { return clipRect; }
  void SetAntiAlias(bool) override {}

  /// Forgets the counts and texts (the backend calls this at the start of a frame).
  void ResetFrame();
  int ShapeCount() const { return shapes; }
  int SpriteCount() const { return sprites; }
  /// Texts drawn this frame; only kept while RecordTexts(true).
  const std::vector<DrawnText>& Texts() const { return texts; }
  void RecordTexts(bool on) { recordTexts = on; }
  int LiveTextureCount() const { return int(liveTextures.size()); }

  /// Whether texts are measured with a real font (else with the approximation).
  bool MeasuresWithFont();
  /// The fallback width of one line at `size`: Hangul and other wide characters are one
  /// size wide, others 0.55 of it, a space 0.3.
  static float ApproximateLineWidth(std::string_view line, float size);

 private:
  FontSet* Fonts();

  std::unique_ptr<FontSet> fonts;  // opened on the first measurement
  bool fontsTried = false;
  std::optional<RectF> clipRect;
  int shapes = 0;
  int sprites = 0;
  bool recordTexts = false;
  std::vector<DrawnText> texts;
  TextureId nextTexture = 1;
  std::vector<TextureId> liveTextures;
};

}  // namespace bw::engine
