#include <gtest/gtest.h>

#include "SdlTestSupport.h"

namespace bw::engine {
namespace {

using testing_sdl::InkPixels;
using testing_sdl::MakeBackend;
using testing_sdl::Near;

constexpr Rgba8 Background{20, 24, 40, 255};
constexpr Rgba8 Panel{200, 60, 40, 255};
constexpr Rgba8 Disc{40, 200, 90, 255};

Color ToColor(Rgba8 p) { return Color::Rgb8(p.r, p.g, p.b, p.a); }

// Draws the reference frame: a rounded panel, a disc, Korean, English and unassigned text.
void DrawFrame(SdlBackend& backend) {
  IRenderer& r = backend.Renderer();
  backend.BeginFrame();
  r.Clear(ToColor(Background));
  r.FillRoundedRect({100, 100, 200, 100}, 24, ToColor(Panel));
  r.FillCircle({500, 150}, 50, ToColor(Disc));
  TextStyle style;
  style.size = 40;
  r.DrawText("마법사", {100, 300, 300, 60}, style);
  r.DrawText("Wizard", {100, 400, 300, 60}, style);
  r.DrawText("\u0378\u0378\u0378", {100, 500, 300, 60}, style);  // no font has these
  backend.EndFrame();
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = MakeBackend();
    ASSERT_TRUE(backend);
  }
  std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlRendererTest, ShapesHaveTheirColoursWhereExpected) {
  DrawFrame(*backend);
  Bitmap frame = backend->CaptureFrame();
  ASSERT_EQ(frame.Width(), 1280);
  ASSERT_EQ(frame.Height(), 720);
  struct Probe {
    int x, y;
    Rgba8 expected;
    const char* what;
  };
  const Probe probes[] = {
      {200, 150, Panel, "panel centre"},
      {104, 150, Panel, "panel left edge, middle"},
      {101, 101, Background, "panel corner is rounded off"},
      {500, 150, Disc, "disc centre"},
      {540, 150, Disc, "inside the disc"},
      {537, 187, Background, "outside the disc, inside its box"},
      {1200, 700, Background, "empty canvas"},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(frame.At(p.x, p.y), p.expected))
        << p.what << " at " << p.x << "," << p.y << ": " << int(frame.At(p.x, p.y).r) << ","
        << int(frame.At(p.x, p.y).g) << "," << int(frame.At(p.x, p.y).b);
  }
}

// Pixels that are ink in one cell and not in the other (cells of 60x60 at the given corners).
int InkDifference(const Bitmap& image, Vec2 a, Vec2 b) {
  int n = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      bool inkA = !Near(image.At(int(a.x) + x, int(a.y) + y), Background, 24);
      bool inkB = !Near(image.At(int(b.x) + x, int(b.y) + y), Background, 24);
      if (inkA != inkB) ++n;
    }
  }
  return n;
}

TEST_F(SdlRendererTest, KoreanTextHasRealGlyphs) {
  ASSERT_FALSE(backend->FontPath().empty()) << "no Hangul font found (fonts-nanum)";
  DrawFrame(*backend);
  Bitmap frame = backend->CaptureFrame();
  EXPECT_GT(InkPixels(frame, 100, 300, 300, 60, Background), 400);
  EXPECT_GT(InkPixels(frame, 100, 400, 300, 60, Background), 300);

  // Real glyphs differ from each other and from the box drawn for a missing glyph; two
  // missing glyphs look the same, which shows the comparison can tell.
  IRenderer& r = backend->Renderer();
  backend->BeginFrame();
  r.Clear(ToColor(Background));
  TextStyle style;
  style.size = 40;
  const Vec2 cells[] = {{100, 100}, {200, 100}, {300, 100}, {400, 100}};
  const char* texts[] = {"마", "법", "\u0378", "\u0379"};
  for (int i = 0; i < 4; ++i) r.DrawText(texts[i], {cells[i].x, cells[i].y, 60, 60}, style);
  backend->EndFrame();
  frame = backend->CaptureFrame();
  int missingVsMissing = InkDifference(frame, cells[2], cells[3]);
  EXPECT_GT(InkDifference(frame, cells[0], cells[1]), missingVsMissing + 100);
  EXPECT_GT(InkDifference(frame, cells[0], cells[2]), missingVsMissing + 100);
  EXPECT_GT(InkDifference(frame, cells[1], cells[2]), missingVsMissing + 100);

  Vec2 size = r.MeasureText("마법사", {40.0f});
  EXPECT_GT(size.x, 90.0f);
  EXPECT_LT(size.x, 150.0f);
}

TEST_F(SdlRendererTest, SpritesAreTintedAndBlended) {
  IRenderer& r = backend->Renderer();
  TextureId white = r.CreateTexture(Bitmap(8, 8, {255, 255, 255, 255}));
  ASSERT_NE(white, 0u);
  EXPECT_EQ(r.CreateTexture(Bitmap()), 0u);
  backend->BeginFrame();
  r.Clear(Color::Black());
  SpriteDraw d;
  d.center = {300, 300};
  d.size = {64, 64};
  d.tint = {0, 1, 0, 1};
  r.DrawSprite(white, d);
  d.center = {500, 300};
  d.tint = {1, 1, 1, 0.5f};
  r.DrawSprite(white, d);
  d.center = {700, 300};
  d.rotationDeg = 45;
  d.tint = Color::White();
  r.DrawSprite(white, d);
  backend->EndFrame();
  Bitmap frame = backend->CaptureFrame();
  EXPECT_TRUE(Near(frame.At(300, 300), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(frame.At(500, 300), {128, 128, 128, 255}, 3));
  EXPECT_TRUE(Near(frame.At(700, 300 - 40), {255, 255, 255, 255}));  // the diamond's top
  EXPECT_TRUE(Near(frame.At(700 - 30, 300 - 30), {0, 0, 0, 255}));   // the square's corner
  r.DestroyTexture(white);
}

TEST_F(SdlRendererTest, ClipLimitsDrawing) {
  IRenderer& r = backend->Renderer();
  backend->BeginFrame();
  r.Clear(Color::Black());
  r.SetClip(RectF{0, 0, 640, 720});
  r.FillRoundedRect({0, 0, 1280, 720}, 0, {1, 0, 0, 1});
  r.SetClip(std::nullopt);
  r.DrawLine({0, 600}, {1280, 600}, 6, {0, 0, 1, 1});
  backend->EndFrame();
  Bitmap frame = backend->CaptureFrame();
  EXPECT_TRUE(Near(frame.At(320, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(960, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(960, 600), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, ScreenshotIsAValidPng) {
  DrawFrame(*backend);
  Bitmap frame = backend->CaptureFrame();
  std::string path = ::testing::TempDir() + "bw_sdl_frame.png";
  std::string error;
  ASSERT_TRUE(backend->SavePng(frame, path, &error)) << error;
  std::optional<Bitmap> back = LoadPng(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Width(), 1280);
  EXPECT_EQ(back->Height(), 720);
  EXPECT_EQ(back->At(200, 150), frame.At(200, 150));
  EXPECT_EQ(back->At(500, 150), frame.At(500, 150));
  EXPECT_FALSE(LoadPng(::testing::TempDir() + "no_such_file.png", &error));
  EXPECT_FALSE(backend->SavePng(frame, "/no/such/dir/x.png", &error));
}

struct PointerCase {
  int w, h;
  bool keep;
  Vec2 window;
  Vec2 reference;
};

TEST_F(SdlRendererTest, PointerEventsArriveInReferenceUnits) {
  const PointerCase cases[] = {
      {1280, 720, false, {640, 360}, {640.5f, 360.5f}},
      {1920, 1080, false, {960, 540}, {640.33f, 360.33f}},
      {1920, 720, false, {960, 360}, {640.33f, 360.5f}},
      {1920, 720, true, {320, 0}, {0.5f, 0.5f}},       // bars left and right
      {1280, 1280, true, {0, 280}, {0.5f, 0.5f}},      // bars above and below
      {1280, 1280, true, {640, 100}, {640.5f, -179.5f}},  // on the top bar
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " keep=" << c.keep);
    backend->SetWindowSize(c.w, c.h);
    backend->SetKeepAspect(c.keep);
    ASSERT_EQ(backend->WindowSize(), (Vec2{float(c.w), float(c.h)}));
    InputEvent e;
    while (backend->PollEvent(e)) {
    }
    backend->PushWindowPointer(InputEventType::PointerDown, c.window);
    bool got = false;
    while (backend->PollEvent(e)) {
      if (e.type != InputEventType::PointerDown) continue;
      got = true;
      EXPECT_NEAR(e.position.x, c.reference.x, 0.05f);
      EXPECT_NEAR(e.position.y, c.reference.y, 0.05f);
      EXPECT_EQ(e.onCanvas, e.position.y >= 0);
    }
    EXPECT_TRUE(got);
  }
}

}  // namespace
}  // namespace bw::engine
