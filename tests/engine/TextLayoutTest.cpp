/*
 * Tests the steps from raw bytes to placed lines of text: decoding and editing UTF-8, breaking
 * text into lines, and positioning those lines in a box. LayoutText takes the width measure as a
 * function, so the tests pass a simple one and the expected breaks depend on no font. The last
 * test covers the approximate measure of the headless renderer.
 */
#include <gtest/gtest.h>

#include "engine/headless/HeadlessRenderer.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/Utf8.h"

namespace bw::engine {
namespace {

// Every code point is 10 units wide, which keeps the expected breaks easy to read.
float TenPerCodePoint(std::string_view s) { return 10.0f * float(DecodeUtf8(s).size()); }

TEST(Utf8Test, DecodesAndPopsWholeCodePoints) {
  EXPECT_EQ(DecodeUtf8("a마b"), (std::vector<char32_t>{U'a', 0xB9C8, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xff"), (std::vector<char32_t>{0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // cut short
  // Both bytes of the overlong form collapse into one replacement character, while the cut-off
  // sequence above gives one for each byte. The z that follows must survive.
  EXPECT_EQ(DecodeUtf8("\xc0\xafz"), (std::vector<char32_t>{0xFFFD, U'z'}));   // overlong

  std::string s = "a마법";
  EXPECT_TRUE(PopLastCodePoint(s));
  EXPECT_EQ(s, "a마");
  EXPECT_TRUE(PopLastCodePoint(s));
  EXPECT_TRUE(PopLastCodePoint(s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(PopLastCodePoint(s));

  std::string broken = "ab\xeb\xa7";  // a Hangul code point missing its last byte
  EXPECT_TRUE(PopLastCodePoint(broken));
  // Only the last stray byte goes, not the whole broken sequence, so a damaged tail shrinks one
  // byte per call.
  EXPECT_EQ(broken, "ab\xeb");

  std::string built;
  // One code point of three bytes and one of four, the longest form UTF-8 has.
  AppendUtf8(built, 0xB9C8);
  AppendUtf8(built, 0x1F600);
  EXPECT_EQ(built, "마\xF0\x9F\x98\x80");
}

struct WrapCase {
  const char* text;
  bool wrap;
  float maxWidth;
  std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksLines) {
  const WrapCase cases[] = {
      {"hello", false, 20, {"hello"}},
      {"one\ntwo", false, 0, {"one", "two"}},
      {"aa bb cc", true, 50, {"aa bb", "cc"}},
      {"aa bb cc", true, 0, {"aa bb cc"}},           // no width: no wrapping
      {"abcdefgh", true, 30, {"abc", "def", "gh"}},  // a long word breaks between letters
      {"마법사 공격", true, 30, {"마법사", "공격"}},
      {"x\n\ny", true, 100, {"x", "", "y"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.wrap = c.wrap;
    // At 10 units per code point, a width of 50 holds five. "aa bb" fills it exactly and stays on
    // one line, and the space at the break belongs to neither line.
    TextLayout layout = LayoutText(c.text, style, c.maxWidth, TenPerCodePoint);
    std::vector<std::string> got;
    for (const TextLine& l : layout.lines) got.push_back(l.text);
    EXPECT_EQ(got, c.lines);
    // Empty lines count towards the height like any other.
    EXPECT_FLOAT_EQ(layout.height, layout.lineHeight * float(c.lines.size()));
  }
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
  TextStyle style;
  style.size = 20;
  style.lineSpacing = 1.0f;
  TextLayout layout = LayoutText("ab\nabcd", style, 0, TenPerCodePoint);
  RectF box{100, 100, 200, 100};
  struct Case {
    TextAlign h;
    TextVAlign v;
    Vec2 first, second;
  };
  // The lines are 20 high and 20 and 40 wide, in a box of 200 by 100 at (100, 100). Centred, the
  // first starts at x = 100 + (200 - 20) / 2 = 190, and the block of 40 starts at y = 100 + (100 -
  // 40) / 2 = 130. Each line is aligned by its own width, but the block moves vertically as a
  // whole.
  const Case cases[] = {
      {TextAlign::Left, TextVAlign::Top, {100, 100}, {100, 120}},
      {TextAlign::Center, TextVAlign::Middle, {190, 130}, {180, 150}},
      {TextAlign::Right, TextVAlign::Bottom, {280, 160}, {260, 180}},
  };
  for (const Case& c : cases) {
    style.align = c.h;
    style.valign = c.v;
    EXPECT_EQ(LinePosition(layout, 0, box, style), c.first);
    EXPECT_EQ(LinePosition(layout, 1, box, style), c.second);
  }
}

TEST(TextLayoutTest, FallbackMeasureCountsHangulAsWide) {
  auto width = [](std::string_view s) { return HeadlessRenderer::ApproximateLineWidth(s, 20); };
  // At size 20 a Hangul syllable counts as a full 20, a Latin letter as 11 and a space as 6, so "a
  // b" gives 11 + 6 + 11 = 28.
  EXPECT_FLOAT_EQ(width("마법사"), 60.0f);
  EXPECT_FLOAT_EQ(width("ab"), 22.0f);
  EXPECT_FLOAT_EQ(width("a b"), 28.0f);
  TextStyle style;
  style.size = 20;
  EXPECT_FLOAT_EQ(LayoutText("ab\nab", style, 0, width).height, 2 * 20 * style.lineSpacing);
}

}  // namespace
}  // namespace bw::engine
