/*
 * Draws small scenes through the SDL renderer and checks the pixels read back from the finished
 * frame. A scene is issued between BeginFrame and EndFrame, and CaptureFrame then supplies the
 * bitmap to probe. Flat areas are compared with a known colour within a small tolerance, while
 * text is judged by how many pixels differ from what lies behind it. The fixture gives each test
 * its own backend, so clips, textures and window settings do not carry over. The pointer test goes
 * the other way, from window positions to canvas coordinates.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "SdlTestSupport.h"

namespace bw::engine {
namespace {

using testing_sdl::InkPixels;
using testing_sdl::MakeBackend;
using testing_sdl::Near;

// Also the reference for counting ink: a frame measured against this colour has to be cleared with
// it, or the empty area itself would count as ink.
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

// GoogleTest builds a new fixture object for each test. A failed assertion in SetUp keeps the test
// body from running, so the bodies can use the backend without checking it.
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
  // The points near curves are chosen by distance. (537, 187) is 37 from the disc's centre on both
  // axes, about 52.3 away and outside the radius of 50, yet inside the box that ends at (550,
  // 200). (101, 101) is about 32.5 from the corner's centre at (124, 124), beyond its radius of
  // 24.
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
      // The tolerance of 24 leaves out the faintest edge pixels, so a pixel counts as ink only
      // when it clearly departs from the background.
      bool inkA = !Near(image.At(int(a.x) + x, int(a.y) + y), Background, 24);
      bool inkB = !Near(image.At(int(b.x) + x, int(b.y) + y), Background, 24);
      // Counts pixels that are ink in exactly one cell. Identical drawings at the same offset in
      // their cells give 0, while a shifted copy of the same glyph would not.
      if (inkA != inkB) ++n;
    }
  }
  return n;
}

TEST_F(SdlRendererTest, KoreanTextHasRealGlyphs) {
  // Without a Hangul font the Korean glyphs would be missing-glyph boxes too, so the comparisons
  // below would mean nothing.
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
  // Each text starts at the corner of its own cell with the same style, which lines the glyphs up
  // for a pixel by pixel comparison. The cells are 100 apart and 60 wide, leaving a gap between
  // neighbours.
  for (int i = 0; i < 4; ++i) r.DrawText(texts[i], {cells[i].x, cells[i].y, 60, 60}, style);
  backend->EndFrame();
  frame = backend->CaptureFrame();
  // Two unassigned characters set the baseline. Asking for 100 pixels more than this keeps small
  // rendering noise from passing as a different glyph.
  int missingVsMissing = InkDifference(frame, cells[2], cells[3]);
  EXPECT_GT(InkDifference(frame, cells[0], cells[1]), missingVsMissing + 100);
  EXPECT_GT(InkDifference(frame, cells[0], cells[2]), missingVsMissing + 100);
  EXPECT_GT(InkDifference(frame, cells[1], cells[2]), missingVsMissing + 100);

  Vec2 size = r.MeasureText("마법사", {40.0f});
  // The bounds allow 30 to 50 units for each of the three syllables, loose enough for different
  // fonts but not for a zero or doubled width.
  EXPECT_GT(size.x, 90.0f);
  EXPECT_LT(size.x, 150.0f);
}

TEST_F(SdlRendererTest, SpritesAreTintedAndBlended) {
  IRenderer& r = backend->Renderer();
  // The tint multiplies the texture, so a white one shows the tint's own colour and the expected
  // pixels can be read straight from it.
  TextureId white = r.CreateTexture(Bitmap(8, 8, {255, 255, 255, 255}));
  ASSERT_NE(white, 0u);
  // An empty bitmap yields id 0, the value that stands for no texture.
  EXPECT_EQ(r.CreateTexture(Bitmap()), 0u);
  backend->BeginFrame();
  r.Clear(Color::Black());
  SpriteDraw d;
  d.center = {300, 300};
  d.size = {64, 64};
  d.tint = {0, 1, 0, 1};
  r.DrawSprite(white, d);
  d.center = {500, 300};
  // White at half opacity over black gives 0.5 * 255, about 128.
  d.tint = {1, 1, 1, 0.5f};
  r.DrawSprite(white, d);
  d.center = {700, 300};
  // Turned by 45 degrees, the 64 unit square reaches 32 * 1.414, about 45, from its centre along
  // the axes. A point 40 above the centre is then inside, while one 30 left and 30 up, which the
  // unturned square would cover, is outside.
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
  // The rectangle spans the whole canvas, so only the clip can keep the right half black.
  r.FillRoundedRect({0, 0, 1280, 720}, 0, {1, 0, 0, 1});
  TextStyle style;
  style.size = 40;
  style.color = {0, 1, 0, 1};
  r.DrawText("WWWWWWWWWW", {560, 300, 400, 60}, style);  // the clip cuts it at x = 640
  r.SetClip(std::nullopt);
  // Drawn after the clip is removed, so blue at x = 960 shows that the limit no longer applies.
  r.DrawLine({0, 600}, {1280, 600}, 6, {0, 0, 1, 1});
  backend->EndFrame();
  Bitmap frame = backend->CaptureFrame();
  EXPECT_TRUE(Near(frame.At(320, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(960, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(960, 600), {0, 0, 255, 255}));
  // The text lies on the red rectangle here, so ink is counted against red. Right of the cut it is
  // counted against black, in rows that stop well above the blue line at y = 600.
  EXPECT_GT(InkPixels(frame, 560, 300, 80, 60, {255, 0, 0, 255}), 100);  // text left of the cut
  EXPECT_EQ(InkPixels(frame, 640, 280, 400, 100, {0, 0, 0, 255}), 0);    // nothing right of it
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
  // PNG is lossless, so the pixels must match exactly, without a tolerance.
  EXPECT_EQ(back->At(200, 150), frame.At(200, 150));
  EXPECT_EQ(back->At(500, 150), frame.At(500, 150));
  // A file that cannot be read gives an empty optional and a path that cannot be written gives
  // false, so callers can report either without an exception.
  EXPECT_FALSE(LoadPng(::testing::TempDir() + "no_such_file.png", &error));
  EXPECT_FALSE(backend->SavePng(frame, "/no/such/dir/x.png", &error));
}

// Shapes are painted straight into the canvas while sprites and text go through SDL's
// queue: whatever is drawn later must still end up on top.
TEST_F(SdlRendererTest, ShapesSpritesAndTextKeepTheirDrawingOrder) {
  IRenderer& r = backend->Renderer();
  TextureId white = r.CreateTexture(Bitmap(8, 8, {255, 255, 255, 255}));
  ASSERT_NE(white, 0u);
  SpriteDraw d;
  // A sprite is placed by its centre and a rectangle by its corner: a 40 unit sprite centred on
  // (100, 100) covers exactly the rectangle that starts at (80, 80). Whichever is drawn last must
  // hide the other completely.
  d.size = {40, 40};
  backend->BeginFrame();
  r.Clear(Color::Black());
  d.center = {100, 100};
  r.DrawSprite(white, d);  // sprite, then a shape over it
  r.FillRoundedRect({80, 80, 40, 40}, 0, {1, 0, 0, 1});
  r.FillRoundedRect({180, 80, 40, 40}, 0, {0, 1, 0, 1});  // shape, then a sprite over it
  d.center = {200, 100};
  r.DrawSprite(white, d);
  r.FillRoundedRect({280, 80, 40, 40}, 0, {0, 0, 1, 1});  // shape, then text over it
  TextStyle style;
  style.size = 40;
  style.color = Color::White();
  r.DrawText("WWW", {280, 80, 200, 60}, style);
  backend->EndFrame();
  Bitmap frame = backend->CaptureFrame();
  EXPECT_TRUE(Near(frame.At(100, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(frame.At(200, 100), {255, 255, 255, 255}));
  int whiteInBox = 0;
  for (int y = 80; y < 120; ++y) {
    // Each matching pixel adds 1. The wider tolerance also accepts glyph edges that are slightly
    // mixed with the blue box.
    for (int x = 280; x < 320; ++x) whiteInBox += Near(frame.At(x, y), {255, 255, 255, 255}, 40);
  }
  EXPECT_GT(whiteInBox, 40) << "the text is hidden under the box drawn before it";
  r.DestroyTexture(white);
}

// A translucent shape blends once everywhere inside: no seams where its parts meet, no
// pixels blended twice where a stroke's segments overlap.
TEST_F(SdlRendererTest, TranslucentShapesBlendOnceInside) {
  IRenderer& r = backend->Renderer();
  // One blend over black gives 128. A second blend would give about 191, far outside the tolerance
  // of 1 used below.
  const Color half{1, 1, 1, 0.5f};
  backend->BeginFrame();
  r.Clear(Color::Black());
  r.FillRoundedRect({40, 40, 200, 120}, 30, half);
  r.FillCircle({400, 100}, 60, half);
  // The outline turns inwards between its points, so it cannot be filled as a single convex piece,
  // and its middle is where seams would appear.
  const Vec2 star[] = {{600, 40},  {620, 90},  {680, 100}, {630, 120}, {640, 170},
                       {600, 140}, {560, 170}, {570, 120}, {520, 100}, {580, 90}};
  r.FillPolygon(star, half);
  r.StrokeRoundedRect({740, 40, 200, 120}, 24, 12, half);
  // The probed joint is the bend at (140, 220), where two 16 wide segments overlap.
  const Vec2 zigzag[] = {{40, 300}, {140, 220}, {240, 300}, {340, 220}};
  r.StrokePolyline(zigzag, 16, half, false);
  r.FillArc({500, 300}, 30, 70, 0, 270, half);
  backend->EndFrame();
  Bitmap frame = backend->CaptureFrame();
  struct Region {
    const char* what;
    int x, y, w, h;  // all inside the shape, at least a pixel from its edges
  };
  const Region regions[] = {
      {"rounded panel", 60, 50, 160, 100}, {"disc", 370, 70, 60, 60},
      {"star middle", 585, 100, 30, 30},   {"panel outline, left side", 742, 70, 8, 60},
      {"zigzag joint", 138, 213, 5, 14},   {"arc band", 538, 303, 25, 10},
  };
  for (const Region& g : regions) {
    SCOPED_TRACE(g.what);
    for (int y = g.y; y < g.y + g.h; ++y) {
      for (int x = g.x; x < g.x + g.w; ++x) {
        // ASSERT ends the test at the first wrong pixel, which avoids one message for each of the
        // thousands of pixels checked.
        ASSERT_TRUE(Near(frame.At(x, y), {128, 128, 128, 255}, 1))
            << x << "," << y << ": " << int(frame.At(x, y).r);
      }
    }
  }
}

// A clear is left out only when an opaque shape over the whole canvas paints over it at
// once; each case first fills the canvas with another colour, which must never show through.
TEST_F(SdlRendererTest, ClearIsKeptUnlessABackgroundCoversIt) {
  constexpr float W = 1280, H = 720, Inf = std::numeric_limits<float>::infinity();
  const Color red = Color::Rgb8(200, 0, 0), blue = Color::Rgb8(0, 0, 200);
  // Half of blue 200 over red 200 leaves 100 in each channel, which is the Mix colour expected
  // below.
  const Color halfBlue{0, 0, 200.0f / 255.0f, 0.5f};
  struct Case {
    const char* name;
    std::vector<Vec2> outline;  // empty: nothing drawn after the clear
    Color color;
    bool clip;                   // a clip over the left half while drawing
    Rgba8 leftTop, rightBottom;  // expected at (2, 2) and (1277, 717)
  };
  const Rgba8 Red{200, 0, 0, 255}, Blue{0, 0, 200, 255}, Mix{100, 0, 100, 255};
  const std::vector<Vec2> canvas{{0, 0}, {W, 0}, {W, H}, {0, H}};
  // The two probes tell full from partial cover. The short background ends at x = 1276, so (1277,
  // 717) stays red. The outline that is not a rectangle has its fourth corner on the canvas
  // diagonal, so it fills only the upper right triangle: (2, 2) falls just below that diagonal and
  // stays red, while (1277, 717) falls just above it and turns blue.
  const Case cases[] = {
      {"clear alone", {}, blue, false, Red, Red},
      {"opaque background", canvas, blue, false, Blue, Blue},
      {"larger, wound the other way",
       {{-9, -9}, {-9, H + 9}, {W + 9, H + 9}, {W + 9, -9}},
       blue,
       false,
       Blue,
       Blue},
      {"translucent background", canvas, halfBlue, false, Mix, Mix},
      {"background under a clip", canvas, blue, true, Blue, Red},
      {"short of the right side", {{0, 0}, {W - 4, 0}, {W - 4, H}, {0, H}}, blue, false, Blue, Red},
      {"not a rectangle", {{0, 0}, {W, 0}, {W, H}, {W / 2, H / 2}}, blue, false, Red, Blue},
      {"endless outline draws nothing",
       {{-Inf, -Inf}, {Inf, -Inf}, {Inf, Inf}, {-Inf, Inf}},
       blue,
       false,
       Red,
       Red},
  };
  IRenderer& r = backend->Renderer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This separate green frame is what would remain on the canvas if the next clear were wrongly
    // left out. The failure messages print the green channel for that reason.
    backend->BeginFrame();
    r.Clear(Color::Rgb8(0, 200, 0));
    backend->EndFrame();
    backend->BeginFrame();
    r.Clear(red);
    if (c.clip) r.SetClip(RectF{0, 0, W / 2, H});
    if (!c.outline.empty()) r.FillPolygon(c.outline, c.color);
    r.SetClip(std::nullopt);
    backend->EndFrame();
    Bitmap frame = backend->CaptureFrame();
    EXPECT_TRUE(Near(frame.At(2, 2), c.leftTop)) << int(frame.At(2, 2).g);
    EXPECT_TRUE(Near(frame.At(1277, 717), c.rightBottom)) << int(frame.At(1277, 717).g);
  }
  // The same holds for a plain rectangle.
  backend->BeginFrame();
  r.Clear(red);
  // A rectangle with radius 0 goes in through a different call than the polygons above, so its
  // handling of the clear needs its own check.
  r.FillRoundedRect({0, 0, W, H}, 0, blue);
  backend->EndFrame();
  EXPECT_TRUE(Near(backend->CaptureFrame().At(640, 360), Blue));
}

TEST_F(SdlRendererTest, SoftEdgesShadeTheRimOnlyWhenOn) {
  IRenderer& r = backend->Renderer();
  for (bool soft : {true, false}) {
    SCOPED_TRACE(soft ? "soft" : "hard");
    r.SetAntiAlias(soft);
    backend->BeginFrame();
    r.Clear(Color::Black());
    r.FillCircle({300, 300}, 100.3f, Color::White());
    backend->EndFrame();
    Bitmap frame = backend->CaptureFrame();
    int partial = 0, full = 0;
    for (int y = 190; y < 410; ++y) {
      for (int x = 190; x < 410; ++x) {
        // Values from 9 to 246 count as partly covered. The scanned square from 190 to 409 holds
        // the whole circle, which reaches from 199.7 to 400.3.
        int v = frame.At(x, y).r;
        partial += v > 8 && v < 247;
        full += v >= 247;
      }
    }
    // Counting a rim pixel as half covered estimates the circle's area, about 31,605 pixels. This
    // must hold in both modes, so hard edges may not make the disc grow or shrink noticeably.
    EXPECT_NEAR(full + partial * 0.5, 3.14159 * 100.3 * 100.3, 700);
    if (soft) {
      EXPECT_GT(partial, 400);  // about the circumference
    } else {
      EXPECT_EQ(partial, 0);
    }
  }
  r.SetAntiAlias(true);
}

// Input and expected result of one pointer conversion: window is in window pixels, reference in
// units of the 1280x720 canvas, and keep selects whether the aspect ratio is preserved with bars.
struct PointerCase {
  int w, h;
  bool keep;
  Vec2 window;
  Vec2 reference;
};

TEST_F(SdlRendererTest, PointerEventsArriveInReferenceUnits) {
  // The expected values map the centre of the window pixel. In a 1920 wide window, 960 becomes
  // 960.5 * 1280 / 1920, about 640.33. With the aspect kept in a 1280x1280 window, the bars are
  // (1280 - 720) / 2 = 280 high, so y = 100 becomes 100.5 - 280 = -179.5.
  const PointerCase cases[] = {
      {1280, 720, false, {640, 360}, {640.5f, 360.5f}},
      {1920, 1080, false, {960, 540}, {640.33f, 360.33f}},
      {1920, 720, false, {960, 360}, {640.33f, 360.5f}},
      {1920, 720, true, {320, 0}, {0.5f, 0.5f}},          // bars left and right
      {1280, 1280, true, {0, 280}, {0.5f, 0.5f}},         // bars above and below
      {1280, 1280, true, {640, 100}, {640.5f, -179.5f}},  // on the top bar
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " keep=" << c.keep);
    backend->SetWindowSize(c.w, c.h);
    backend->SetKeepAspect(c.keep);
    ASSERT_EQ(backend->WindowSize(), (Vec2{float(c.w), float(c.h)}));
    InputEvent e;
    // Empties the queue first, so that events left from the resize or the previous case are not
    // taken for the one pushed next.
    while (backend->PollEvent(e)) {
    }
    backend->PushWindowPointer(InputEventType::PointerDown, c.window);
    bool got = false;
    while (backend->PollEvent(e)) {
      if (e.type != InputEventType::PointerDown) continue;
      got = true;
      EXPECT_NEAR(e.position.x, c.reference.x, 0.05f);
      EXPECT_NEAR(e.position.y, c.reference.y, 0.05f);
      // Only the case on the top bar leaves the canvas, and it does so through a negative y, so
      // the sign of y is enough here.
      EXPECT_EQ(e.onCanvas, e.position.y >= 0);
    }
    // Without this, a lost event would skip the checks inside the loop and the case would pass.
    EXPECT_TRUE(got);
  }
}

}  // namespace
}  // namespace bw::engine
