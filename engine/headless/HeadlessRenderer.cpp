/*
 * Counts drawing commands instead of carrying them out, and keeps texts while recording is on.
 * Measuring is real work: MeasureText gives LayoutText a width function, backed by the font set
 * that Fonts opens on first use or by ApproximateLineWidth when none is ready. ResetFrame drops
 * counts and texts, while textures and fonts outlive the frame.
 */
#include "engine/headless/HeadlessRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/platform/TextLayout.h"
#include "engine/platform/Utf8.h"
#include "engine/text/FontSet.h"

namespace bw::engine {

namespace {
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60);
}
}  // namespace

HeadlessRenderer::HeadlessRenderer() = default;
HeadlessRenderer::~HeadlessRenderer() = default;

FontSet* HeadlessRenderer::Fonts() {
  if (!fontsTried) {
    // Set before the attempt, so a failed search is not repeated at every measurement; later calls
    // return null at once.
    fontsTried = true;
    fonts = std::make_unique<FontSet>();
    if (!fonts->Ready()) {
      fonts.reset();
      static std::atomic<bool> warned{false};
      // The flag is shared by all renderers, and exchange returns the old value, so one caller
      // alone prints the message, even across threads.
      if (!warned.exchange(true)) {
        std::fputs("headless text: no font with Hangul was found; text sizes are approximate\n",
                   stderr);
      }
    }
  }
  return fonts.get();
}

bool HeadlessRenderer::MeasuresWithFont() { return Fonts() != nullptr; }

// At size 20, one Hangul syllable, a space and an "a" give 20 + 6 + 11 = 37.
float HeadlessRenderer::ApproximateLineWidth(std::string_view line, float size) {
  float w = 0;
  for (char32_t c : DecodeUtf8(line)) {
    if (c == U' ') {
      w += size * 0.3f;
    } else if (IsWide(c)) {
      w += size;
    } else {
      w += size * 0.55f;
    }
  }
  return w;
}

// Clearing counts too, so a frame that only clears reports one shape.
void HeadlessRenderer::Clear(Color) { ++shapes; }
void HeadlessRenderer::FillRoundedRect(const RectF&, float, Color) { ++shapes; }
void HeadlessRenderer::StrokeRoundedRect(const RectF&, float, float, Color) { ++shapes; }
void HeadlessRenderer::FillCircle(Vec2, float, Color) { ++shapes; }
void HeadlessRenderer::StrokeCircle(Vec2, float, float, Color) { ++shapes; }
void HeadlessRenderer::FillArc(Vec2, float, float, float, float, Color) { ++shapes; }
void HeadlessRenderer::FillPolygon(std::span<const Vec2>, Color) { ++shapes; }
void HeadlessRenderer::DrawLine(Vec2, Vec2, float, Color) { ++shapes; }
void HeadlessRenderer::StrokePolyline(std::span<const Vec2>, float, Color, bool) { ++shapes; }

TextureId HeadlessRenderer::CreateTexture(const Bitmap& image) {
  if (image.Empty()) return 0;
  // Ids are not reused after DestroyTexture, and 0 is left for an empty image.
  TextureId id = nextTexture++;
  liveTextures.push_back(id);
  return id;
}

void HeadlessRenderer::DestroyTexture(TextureId texture) { std::erase(liveTextures, texture); }

void HeadlessRenderer::DrawSprite(TextureId, const SpriteDraw&) { ++sprites; }

void HeadlessRenderer::DrawText(std::string_view utf8, const RectF& box, const TextStyle& style) {
  if (recordTexts) texts.push_back({std::string(utf8), box, style});
}

Vec2 HeadlessRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  FontSet* set = Fonts();
  TextLayout layout;
  if (set) {
    // Fonts are measured at a whole pixel size, while the fallback uses style.size as it is.
    int px = FontSet::PixelSize(style.size);
    layout = LayoutText(utf8, style, maxWidth, [&](std::string_view line) {
      return set->LineWidth(line, px, style.weight);
    });
  } else {
    layout = LayoutText(utf8, style, maxWidth, [&](std::string_view line) {
      return ApproximateLineWidth(line, style.size);
    });
  }
  return {layout.width, layout.height};
}

void HeadlessRenderer::ResetFrame() {
  shapes = 0;
  sprites = 0;
  texts.clear();
}

}  // namespace bw::engine
