#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/draw/SpanPainter.h"

namespace bw::engine {
namespace {

constexpr uint32_t Guard = 0x12345678u;

// A 6x3 image inside a buffer two pixels wider on each side, whose margins must stay intact.
struct TestCanvas {
  static constexpr int Width = 6, Height = 3, Pitch = (Width + 4) * 4;
  std::vector<uint32_t> buffer = std::vector<uint32_t>((Width + 4) * (Height + 2), Guard);
  uint32_t* Pixels() { return buffer.data() + (Width + 4) + 2; }
  uint32_t& At(int x, int y) { return Pixels()[y * (Width + 4) + x]; }
  void Fill(uint32_t v) {
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) At(x, y) = v;
    }
  }
  int TouchedMargins() const {
    int n = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
      int x = int(i % (Width + 4)) - 2, y = int(i / (Width + 4)) - 1;
      bool inside = x >= 0 && x < Width && y >= 0 && y < Height;
      if (!inside && buffer[i] != Guard) ++n;
    }
    return n;
  }
};

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 1) return false;
  }
  return true;
}

TEST(SpanPainterTest, BlendsSourceOverWhatIsThere) {
  struct Case {
    const char* name;
    uint32_t under;
    Color color;
    float coverage;
    uint32_t expected;
  };
  const Case cases[] = {
      {"opaque replaces", 0xFF0000FFu, Color::Rgb8(10, 20, 30), 1.0f, 0xFF0A141Eu},
      {"half coverage of white over black", 0xFF000000u, Color::White(), 0.5f, 0xFF808080u},
      {"half alpha red over blue", 0xFF0000FFu, {1, 0, 0, 0.5f}, 1.0f, 0xFF80007Fu},
      {"alpha and coverage multiply", 0xFF000000u, {1, 1, 1, 0.5f}, 0.5f, 0xFF404040u},
      {"over a clear pixel alpha builds up", 0x00000000u, {0, 1, 0, 0.5f}, 1.0f, 0x80008000u},
      {"nothing covered, nothing changes", 0xFF112233u, Color::White(), 0.0f, 0xFF112233u},
      {"clear colour changes nothing", 0xFF112233u, Color::Clear(), 1.0f, 0xFF112233u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestCanvas img;
    img.Fill(c.under);
    SpanPainter painter(img.Pixels(), TestCanvas::Width, TestCanvas::Height, TestCanvas::Pitch);
    painter.SetColor(c.color, true);
    painter.Fill(1, 1, 3, c.coverage);
    for (int x = 1; x < 4; ++x)
      EXPECT_TRUE(Near(img.At(x, 1), c.expected)) << std::hex << img.At(x, 1);
    EXPECT_EQ(img.At(0, 1), c.under);
    EXPECT_EQ(img.At(4, 1), c.under);
    EXPECT_EQ(img.At(2, 0), c.under);
  }
}

TEST(SpanPainterTest, HardEdgesInkHalfCoveredPixelsFully) {
  TestCanvas img;
  img.Fill(0xFF000000u);
  SpanPainter painter(img.Pixels(), TestCanvas::Width, TestCanvas::Height, TestCanvas::Pitch);
  painter.SetColor(Color::White(), false);
  painter.Fill(0, 0, 1, 0.6f);
  painter.Fill(1, 0, 1, 0.4f);
  EXPECT_EQ(img.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(1, 0), 0xFF000000u);
}

TEST(SpanPainterTest, SpansOutsideTheImageAreCut) {
  TestCanvas img;
  img.Fill(0xFF000000u);
  SpanPainter painter(img.Pixels(), TestCanvas::Width, TestCanvas::Height, TestCanvas::Pitch);
  for (float coverage : {1.0f, 0.5f}) {
    painter.SetColor(Color::White(), true);
    painter.Fill(-5, 0, 7, coverage);   // starts left of the image
    painter.Fill(4, 1, 100, coverage);  // runs past the right side
    painter.Fill(0, -1, 6, coverage);   // rows outside
    painter.Fill(0, 3, 6, coverage);
    painter.Fill(7, 2, 3, coverage);
    painter.Fill(2, 2, -4, coverage);
  }
  EXPECT_EQ(img.TouchedMargins(), 0);
  EXPECT_EQ(img.At(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(2, 0), 0xFF000000u);
  EXPECT_EQ(img.At(5, 1), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(3, 2), 0xFF000000u);
}

// Text masks are mostly empty; the inked pixels must land exactly where the mask has them,
// wherever they fall among the empty stretches and however the line is cut by the image.
TEST(SpanPainterTest, MaskedRunsInkOnlyTheirCoveredPixels) {
  constexpr int Width = 40;
  struct Case {
    const char* name;
    int x;                   // where the mask starts on the row
    int count;               // mask length
    std::vector<int> inked;  // mask positions with coverage
  };
  const Case cases[] = {
      {"empty mask", 0, 40, {}},
      {"ink at the ends of eight-pixel stretches", 0, 40, {0, 7, 8, 15, 16, 39}},
      {"ink after long empty stretches", 3, 30, {9, 26, 29}},
      {"mask starts left of the image", -5, 30, {2, 5, 13, 21}},
      {"mask runs past the right side", 30, 25, {0, 8, 9, 11, 20}},
      {"short mask", 10, 5, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> row(Width, 0xFF000000u);
    std::vector<uint8_t> mask(size_t(c.count), 0);
    for (size_t k = 0; k < c.inked.size(); ++k) mask[size_t(c.inked[k])] = k % 2 ? 128 : 255;
    SpanPainter painter(row.data(), Width, 1, Width * 4);
    painter.SetColor(Color::White(), true);
    painter.FillMasked(c.x, 0, mask.data(), c.count);
    for (int px = 0; px < Width; ++px) {
      int i = px - c.x;
      uint8_t cover = i >= 0 && i < c.count ? mask[size_t(i)] : 0;
      uint32_t expected = cover == 255 ? 0xFFFFFFFFu : cover ? 0xFF808080u : 0xFF000000u;
      EXPECT_TRUE(Near(row[size_t(px)], expected))
          << "pixel " << px << std::hex << " " << row[size_t(px)];
    }
  }
}

// Text blending is exact source-over with rounding, for every pixel of a group however it is
// computed: a row of varied pixels under masks of varied coverage, in varied colours, checked
// against the plain formula to the bit.
TEST(SpanPainterTest, MaskedBlendingIsExactSourceOver) {
  constexpr int Width = 37;  // groups of eight and a tail
  std::mt19937 random(7);
  auto byte = [&] { return uint32_t(random() % 256); };
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const uint32_t r = byte(), g = byte(), b = byte(), a = trial % 5 == 0 ? 255 : byte();
    std::vector<uint32_t> row(Width);
    for (uint32_t& p : row) p = uint32_t(random());
    std::vector<uint8_t> mask(Width);
    for (uint8_t& c : mask) c = uint8_t(random() % 3 == 0 ? 0 : random() % 2 ? 255 : byte());
    const std::vector<uint32_t> under = row;
    SpanPainter painter(row.data(), Width, 1, Width * 4);
    painter.SetColor(Color::Rgb8(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)), true);
    painter.FillMasked(0, 0, mask.data(), Width);
    for (int i = 0; i < Width; ++i) {
      uint32_t alpha = (mask[size_t(i)] * a + 127) / 255, expected = 0;
      const uint32_t source[4] = {b, g, r, 255};
      for (int ch = 0; ch < 4; ++ch) {
        uint32_t p = (under[size_t(i)] >> (8 * ch)) & 255;
        expected |= ((p * (255 - alpha) + source[ch] * alpha + 127) / 255) << (8 * ch);
      }
      ASSERT_EQ(row[size_t(i)], expected) << "pixel " << i;
    }
  }
}

}  // namespace
}  // namespace bw::engine
