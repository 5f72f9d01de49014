// Headless text measurement: real font widths when a font is installed, the fixed
// approximation (with one warning) when none can be opened, and no crash on broken text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/headless/HeadlessRenderer.h"
#include "tests/support/TempDir.h"

namespace bw::engine {
namespace {

// Sets BW_FONT_FILE for the life of the object and puts the old value back.
class FontFileOverride {
 public:
  explicit FontFileOverride(const std::string& path) {
    if (const char* old = std::getenv("BW_FONT_FILE")) previous = old;
    setenv("BW_FONT_FILE", path.c_str(), 1);
  }
  ~FontFileOverride() {
    if (previous) {
      setenv("BW_FONT_FILE", previous->c_str(), 1);
    } else {
      unsetenv("BW_FONT_FILE");
    }
  }

 private:
  std::optional<std::string> previous;
};

TEST(HeadlessTextTest, MeasuresWithTheInstalledFont) {
  HeadlessRenderer r;
  ASSERT_TRUE(r.MeasuresWithFont()) << "no Hangul font found (fonts-nanum)";
  TextStyle style;
  style.size = 40;
  Vec2 size = r.MeasureText("마법사", style, 0);
  EXPECT_GT(size.x, 90.0f);
  EXPECT_LT(size.x, 150.0f);
  EXPECT_NE(size.x, HeadlessRenderer::ApproximateLineWidth("마법사", 40));
  EXPECT_FLOAT_EQ(size.y, 40 * style.lineSpacing);
  style.weight = FontWeight::Bold;
  EXPECT_GE(r.MeasureText("Wizard", style, 0).x, r.MeasureText("Wizard", {40.0f}, 0).x);
}

TEST(HeadlessTextTest, FileThatIsNoFontFallsBackToTheApproximationWithOneWarning) {
  test::TempDir dir;
  std::ofstream(dir / "broken.ttf") << "not a font";
  FontFileOverride font((dir / "broken.ttf").string());
  TextStyle style;
  style.size = 20;
  style.wrap = true;

  ::testing::internal::CaptureStderr();
  HeadlessRenderer first;
  EXPECT_FALSE(first.MeasuresWithFont());
  HeadlessRenderer second;
  EXPECT_FALSE(second.MeasuresWithFont());
  std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("approximate"), std::string::npos) << warnings;
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;

  EXPECT_FLOAT_EQ(first.MeasureText("마법사", style, 0).x, 60.0f);
  EXPECT_FLOAT_EQ(first.MeasureText("aa bb", style, 30).y, 2 * 20 * style.lineSpacing);
}

TEST(HeadlessTextTest, BrokenTextIsMeasuredWithoutFault) {
  HeadlessRenderer r;
  TextStyle style;
  style.wrap = true;
  const std::string texts[] = {"", "\xff\xfe", "깨진\xeb글자", std::string("a\0b", 3), "\n\n"};
  for (const std::string& text : texts) {
    Vec2 size = r.MeasureText(text, style, 100);
    EXPECT_GE(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
  }
  style.size = 0.01f;  // rounds to the smallest face, not to a zero-sized one
  EXPECT_GE(r.MeasureText("마법사", style, 0).x, 0.0f);
}

}  // namespace
}  // namespace bw::engine
