// Art figures drawn from the picture cache look like the same figures rasterised live: the
// cached copy of a sprite matches the live drawing wherever its anchor falls on a whole pixel,
// whatever the figure, frame, size and facing, and also after the sprite has moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/ArtLibrary.h"
#include "art/ArtSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/engine_sdl/SdlTestSupport.h"

using namespace bw;
using namespace bw::engine;

namespace {

using testing_sdl::MakeBackend;

/// One figure on a plain background, drawn through the world pass.
struct Stage {
  Scene scene{"Picture"};
  GameObject& sprite;
  explicit Stage(const std::string& art, int frame) : sprite(scene.CreateObject("Figure")) {
    GameObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<Camera>().background = Color::Rgb8(0x30, 0x46, 0x5a);
    ArtSprite& a = sprite.AddComponent<ArtSprite>();
    a.SetFigure(art, ArtLibrary::Global().Get(art));
    a.followAnimator = false;
    a.SetFrame(frame);
  }
  Bitmap Draw(SdlBackend& backend) {
    TextureCache textures(backend.Renderer());
    WorldRenderer world;
    backend.BeginFrame();
    world.Draw(scene, backend.Renderer(), textures);
    backend.EndFrame();
    return backend.CaptureFrame();
  }
};

struct Difference {
  int pixels = 0;   // pixels that differ at all
  int largest = 0;  // the largest difference of one channel
};

Difference Compare(const Bitmap& a, const Bitmap& b) {
  Difference d;
  for (size_t i = 0; i < a.Bytes().size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c)
      most = std::max(most, std::abs(a.Bytes()[i + c] - b.Bytes()[i + c]));
    if (most > 0) ++d.pixels;
    d.largest = std::max(d.largest, most);
  }
  return d;
}

int Ink(const Bitmap& image, const Bitmap& background) { return Compare(image, background).pixels; }

// A cached picture is the figure blended onto nothing and then onto the canvas, the live
// figure is blended shape by shape: rounding may differ by a step or two at soft edges.
constexpr int Rounding = 3;

struct Case {
  const char* art;
  int frame;
  Vec2 position;  // world units; the camera shows 100 canvas pixels per unit
  Vec2 scale;
  bool flip;
  bool kept = true;  // false: too large to keep, drawn live every time
};

}  // namespace

TEST(ArtPictures, CachedFiguresMatchTheLiveOnesOnWholePixels) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  const Case cases[] = {
      {"Enemy/Forest/1", int(ArtFrameIndex::Idle1), {0.0f, -2.0f}, {1.0f, 1.0f}, false},
      {"Enemy/Forest/1", int(ArtFrameIndex::Hurt1), {0.5f, -2.0f}, {1.5f, 1.5f}, false},
      {"Enemy/Mine/1", int(ArtFrameIndex::Walk2), {-2.25f, -1.5f}, {0.75f, 0.75f}, true},
      {"Enemy/Snow/1", int(ArtFrameIndex::Dead2), {3.0f, 0.0f}, {2.0f, 1.0f}, false},
      {"Map/Forest/1/Sky", 0, {0.0f, 0.0f}, {0.5f, 0.5f}, false},
      // Wider than the canvas: kept only as far as it shows (and a margin).
      {"Map/Forest/1/Sky", 0, {0.0f, 0.0f}, {1.0f, 1.0f}, false},
      {"Map/Forest/1/Sky", 0, {0.0f, 0.0f}, {2.5f, 2.5f}, false},
      {"Map/Desert/1/Ground", 0, {0.25f, 0.5f}, {0.5f, 0.5f}, false},
      // Half off the left edge of the canvas: the blit is clipped there.
      {"Enemy/Swamp/1", int(ArtFrameIndex::Idle2), {-6.4f, -2.0f}, {1.0f, 1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.art) + " frame " + std::to_string(c.frame));
    ASSERT_TRUE(ArtLibrary::Global().Has(c.art));
    Stage stage(c.art, c.frame);
    stage.sprite.GetTransform().SetPosition({c.position.x, c.position.y, 0.0f});
    stage.sprite.GetTransform().SetLocalScale({c.scale.x, c.scale.y, 1.0f});
    stage.sprite.GetComponent<SpriteRenderer>()->flipX = c.flip;
    backend->SetPictureCache(false);
    const Bitmap live = stage.Draw(*backend);
    backend->SetPictureCache(true);
    const uint64_t hitsBefore = backend->PictureStats().hits;
    stage.Draw(*backend);  // live, the first time it is asked for
    stage.Draw(*backend);  // made into a picture
    const Bitmap cached = stage.Draw(*backend);
    EXPECT_EQ(backend->PictureStats().hits > hitsBefore, c.kept) << "the last frame's source";
    EXPECT_LE(Compare(live, cached).largest, Rounding);
  }
}

TEST(ArtPictures, APictureMadeAtTheCanvasEdgeIsWholeWhenTheSpriteMovesIn) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  Stage stage("Enemy/Forest/1", int(ArtFrameIndex::Idle1));
  Stage empty("Enemy/Forest/1", int(ArtFrameIndex::Idle1));
  empty.sprite.SetActive(false);
  const Bitmap background = empty.Draw(*backend);
  // Made while mostly outside the canvas, then drawn in the middle of it.
  stage.sprite.GetTransform().SetPosition({-6.5f, -2.0f, 0.0f});
  for (int i = 0; i < 3; ++i) stage.Draw(*backend);
  stage.sprite.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
  const Bitmap cached = stage.Draw(*backend);
  backend->SetPictureCache(false);
  const Bitmap live = stage.Draw(*backend);
  EXPECT_GT(Ink(live, background), 1500);
  EXPECT_LE(Compare(live, cached).largest, Rounding);
}

TEST(ArtPictures, ALayerWiderThanTheCanvasIsWholeWhenItMoves) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  // Kept only as far as it showed; moved by 200 pixels, the part cut off shows.
  Stage stage("Map/Forest/1/Sky", 0);
  stage.sprite.GetTransform().SetLocalScale({2.5f, 2.5f, 1.0f});
  for (int i = 0; i < 3; ++i) stage.Draw(*backend);
  stage.sprite.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
  const Bitmap cached = stage.Draw(*backend);
  backend->SetPictureCache(false);
  const Bitmap live = stage.Draw(*backend);
  EXPECT_LE(Compare(live, cached).largest, Rounding);
}

TEST(ArtPictures, ASpriteBetweenPixelsIsDrawnOnTheNearestOne) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  Stage stage("Enemy/Desert/1", int(ArtFrameIndex::Idle1));
  // 0.1 world units are 10 pixels; 0.0037 more is 0.37 of a pixel.
  stage.sprite.GetTransform().SetPosition({0.1037f, -2.0f, 0.0f});
  for (int i = 0; i < 3; ++i) stage.Draw(*backend);
  const Bitmap cached = stage.Draw(*backend);
  backend->SetPictureCache(false);
  stage.sprite.GetTransform().SetPosition({0.1f, -2.0f, 0.0f});
  const Bitmap live = stage.Draw(*backend);
  EXPECT_LE(Compare(live, cached).largest, Rounding);
}
