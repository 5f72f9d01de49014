// Shapes drawn as a cached picture look like the same shapes drawn live: anchored on a whole
// pixel or (unsnapped) between pixels, under a clip, over other drawing, and a picture that
// cannot be finished (text inside it) still shows everything in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "SdlTestSupport.h"

namespace bw::engine {
namespace {

using testing_sdl::MakeBackend;

// Walks both frames four bytes at a time and compares only the first three channels, so a
// difference in alpha goes unnoticed. The loop runs over a's bytes, so b must be at least as
// large. A channel of 200 against 197 counts as 3.
int LargestDifference(const Bitmap& a, const Bitmap& b) {
  int most = 0;
  for (size_t i = 0; i < a.Bytes().size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      most = std::max(most, std::abs(a.Bytes()[i + c] - b.Bytes()[i + c]));
  }
  return most;
}

// A panel with a translucent disc and an outline on it, relative to `at`.
void Shapes(IRenderer& r, Vec2 at) {
  r.FillRoundedRect({at.x, at.y, 180.0f, 90.0f}, 16.0f, Color::Rgb8(200, 60, 40));
  r.FillCircle({at.x + 90.0f, at.y + 45.0f}, 40.0f, Color::Rgb8(40, 200, 90, 140));
  r.StrokeRoundedRect({at.x + 4.0f, at.y + 4.0f, 172.0f, 82.0f}, 12.0f, 3.0f,
                      Color::Rgb8(250, 240, 200, 200));
  Vec2 tri[3] = {
      {at.x + 20.0f, at.y + 80.0f}, {at.x + 60.0f, at.y + 10.0f}, {at.x + 70.0f, at.y + 85.0f}};
  r.FillPolygon(tri, Color::Rgb8(30, 30, 160, 220));
}

// Draws and reads back one complete frame. The disc reaches under all four corners of a panel at
// (300, 250): the farthest corner is about 112 from its centre, within the radius of 120. A
// picture that loses the transparency of its rounded corners therefore shows up.
Bitmap Frame(SdlBackend& backend, const std::function<void(IRenderer&)>& draw) {
  IRenderer& r = backend.Renderer();
  backend.BeginFrame();
  r.Clear(Color::Rgb8(20, 24, 40));
  r.FillCircle({400, 300}, 120, Color::Rgb8(90, 90, 30));  // something under the picture
  draw(r);
  backend.EndFrame();
  return backend.CaptureFrame();
}

TEST(SdlPictures, PicturesLookLikeTheirShapes) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  struct Case {
    const char* what;
    Vec2 anchor;
    bool snap;
    std::optional<RectF> clip;
  };
  // The last anchor puts the 180 wide panel past the right edge of the 1280 wide canvas (1200 +
  // 180 = 1380) and its top 40 rows above the canvas.
  const Case cases[] = {
      {"whole pixel", {300.0f, 250.0f}, true, std::nullopt},
      {"between pixels, unsnapped", {300.4f, 250.7f}, false, std::nullopt},
      {"clipped", {300.0f, 250.0f}, true, RectF{330.5f, 260.0f, 90.0f, 50.0f}},
      {"partly off the canvas", {1200.0f, -40.0f}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto live = [&](IRenderer& r) {
      r.SetClip(c.clip);
      Shapes(r, c.anchor);
      r.SetClip(std::nullopt);
    };
    auto cached = [&](IRenderer& r) {
      r.SetClip(c.clip);
      // A false result means nothing was drawn, so the shapes are issued here whether or not a
      // picture is being recorded. EndPicture is called only if BeginPicture agreed to record.
      if (!r.DrawPicture(99, c.anchor, c.snap)) {
        const bool making = r.BeginPicture(99, c.anchor, c.snap);
        Shapes(r, c.anchor);
        if (making) r.EndPicture();
      }
      r.SetClip(std::nullopt);
    };
    backend->SetPictureCache(false);
    const Bitmap expected = Frame(*backend, live);
    backend->SetPictureCache(true);
    Frame(*backend, cached);  // live
    Frame(*backend, cached);  // made
    // Exactly one more hit proves that the compared frame came from the cache. Without this check,
    // a backend that kept drawing live would pass the pixel comparison.
    const uint64_t hits = backend->PictureStats().hits;
    const Bitmap got = Frame(*backend, cached);
    EXPECT_EQ(backend->PictureStats().hits, hits + 1);
    EXPECT_LE(LargestDifference(expected, got), 3);
  }
}

TEST(SdlPictures, APictureInterruptedByTextKeepsTheDrawingOrder) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  auto draw = [](IRenderer& r, bool asPicture) {
    const Vec2 at{300.0f, 250.0f};
    bool making = false;
    // The picture is requested but its result does not skip the drawing below, which holds only
    // while DrawPicture returns false for this interrupted key.
    if (asPicture && !r.DrawPicture(5, at, true)) making = r.BeginPicture(5, at, true);
    r.FillRoundedRect({at.x, at.y, 180.0f, 90.0f}, 16.0f, Color::Rgb8(200, 60, 40));
    TextStyle style;
    style.size = 30;
    r.DrawText("Wizard", {at.x, at.y, 180.0f, 90.0f}, style);
    r.FillCircle({at.x + 90.0f, at.y + 45.0f}, 20.0f, Color::Rgb8(40, 200, 90));
    if (making) r.EndPicture();
  };
  backend->SetPictureCache(false);
  const Bitmap expected = Frame(*backend, [&](IRenderer& r) { draw(r, false); });
  backend->SetPictureCache(true);
  // Repeating the frame covers the first request as well as later ones, when the backend has
  // already met this key.
  for (int i = 0; i < 3; ++i) {
    const Bitmap got = Frame(*backend, [&](IRenderer& r) { draw(r, true); });
    EXPECT_LE(LargestDifference(expected, got), 3) << "frame " << i;
  }
}

TEST(SdlPresentation, AskingForTheGraphicsCardWithoutOneFallsBackToTheCpu) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  for (SdlPresentation p :
       {SdlPresentation::Software, SdlPresentation::Accelerated, SdlPresentation::Auto}) {
    SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    options.presentation = p;
    std::string error;
    auto backend = SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend) << error;
    // The dummy video driver has no graphics card: every choice ends on the CPU and draws.
    EXPECT_FALSE(backend->Accelerated()) << backend->DriverInfo();
    Bitmap frame = Frame(*backend, [](IRenderer& r) { Shapes(r, {100, 100}); });
    // This pixel is 10 right and 40 down from the panel's corner, left of the triangle and disc
    // and inside the outline, so only the opaque panel colours it and an exact match is possible.
    EXPECT_EQ(frame.At(110, 140), (Rgba8{200, 60, 40, 255}));
  }
}

}  // namespace
}  // namespace bw::engine
