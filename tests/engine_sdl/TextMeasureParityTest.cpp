// The headless backend measures and breaks text exactly as the SDL backend does, so a layout
// sized by its text (a popup fitted to its message, a button below it) lands in the same place
// on both, and a script's clicks taken from an SDL screenshot hit the same buttons headless.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/headless/HeadlessRenderer.h"

namespace bw::engine {
namespace {

using testing_sdl::MakeBackend;

struct MeasureCase {
  const char* text;
  float size;
  FontWeight weight;
  bool wrap;
  float maxWidth;
};

// A popup fitted to its message: the panel holds the title and the wrapped message with a
// margin, and the button sits under the message.
struct PopupRects {
  RectF panel;
  RectF message;
  RectF button;
};

PopupRects FitPopup(IRenderer& r, const char* title, const char* message) {
  TextStyle titleStyle;
  titleStyle.size = 30;
  titleStyle.weight = FontWeight::Bold;
  TextStyle body;
  body.size = 26;
  body.wrap = true;
  Vec2 t = r.MeasureText(title, titleStyle, 560);
  Vec2 m = r.MeasureText(message, body, 560);
  float w = std::max({t.x, m.x, 200.0f}) + 80;
  float h = t.y + m.y + 160;
  PopupRects p;
  p.panel = {640 - w / 2, 360 - h / 2, w, h};
  p.message = {640 - m.x / 2, p.panel.y + 40 + t.y, m.x, m.y};
  p.button = {640 - 100, p.message.Bottom() + 40, 200, 56};
  return p;
}

void ExpectSameRect(const RectF& a, const RectF& b) {
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(a.w, b.w);
  EXPECT_FLOAT_EQ(a.h, b.h);
}

class TextMeasureParityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdl = MakeBackend();
    ASSERT_TRUE(sdl);
    ASSERT_FALSE(sdl->FontPath().empty()) << "no Hangul font found (fonts-nanum)";
    ASSERT_TRUE(headless.MeasuresWithFont());
  }
  std::unique_ptr<SdlBackend> sdl;
  HeadlessRenderer headless;
};

TEST_F(TextMeasureParityTest, LinesMeasureTheSameOnBothBackends) {
  const MeasureCase cases[] = {
      {"안내", 30, FontWeight::Bold, false, 0},
      {"확인", 26, FontWeight::Regular, false, 0},
      {"Lv.1  70.00%  숲 1 - 1", 22, FontWeight::Regular, false, 0},
      {"스테이지를 고르면 전투는 자동으로 진행됩니다. 보스는 열쇠로 도전합니다.", 26,
       FontWeight::Regular, true, 300},
      {"Choose a stage and the battle runs by itself; bosses take a key.", 24, FontWeight::Bold,
       true, 260},
      {"first line\n둘째 줄은 조금 더 깁니다", 21.6f, FontWeight::Regular, true, 200},
      {"Supercalifragilisticexpialidocious", 28, FontWeight::Regular, true, 150},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.size = c.size;
    style.weight = c.weight;
    style.wrap = c.wrap;
    Vec2 onSdl = sdl->Renderer().MeasureText(c.text, style, c.maxWidth);
    Vec2 onHeadless = headless.MeasureText(c.text, style, c.maxWidth);
    EXPECT_GT(onSdl.x, 0.0f);
    EXPECT_FLOAT_EQ(onHeadless.x, onSdl.x);
    EXPECT_FLOAT_EQ(onHeadless.y, onSdl.y);  // the same number of lines
  }
}

TEST_F(TextMeasureParityTest, FittedPopupLandsInTheSamePlace) {
  const char* messages[] = {
      "스테이지를 고르면 전투는 자동으로 진행됩니다.",
      "열쇠는 30분마다 채워집니다. 보스를 쓰러뜨리면 다음 지역이 열리고, 더 강한 적과 더 많은 "
      "보상이 기다립니다.",
  };
  for (const char* message : messages) {
    SCOPED_TRACE(message);
    PopupRects onSdl = FitPopup(sdl->Renderer(), "안내", message);
    PopupRects onHeadless = FitPopup(headless, "안내", message);
    ExpectSameRect(onHeadless.panel, onSdl.panel);
    ExpectSameRect(onHeadless.message, onSdl.message);
    ExpectSameRect(onHeadless.button, onSdl.button);
  }
}

}  // namespace
}  // namespace bw::engine
