// A drawn enemy through the SDL backend (dummy video driver): it covers a sensible area of
// the canvas, mostly in its own palette, and the hurt frame flashes it lighter.
#include <gtest/gtest.h>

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

const Rgba8 Background{0x20, 0x2a, 0x3a, 0xff};

using testing_sdl::MakeBackend;

int Distance(Rgba8 a, Color b) {
  return std::abs(a.r - ToByte(b.r)) + std::abs(a.g - ToByte(b.g)) + std::abs(a.b - ToByte(b.b));
}

struct Drawn {
  int ink = 0;        // pixels that are not background
  int inPalette = 0;  // of those, near one of the given colours
  long brightness = 0;
};

Drawn DrawEnemy(SdlBackend& backend, const std::string& art, int frame,
                const std::vector<Color>& palette) {
  Scene scene("Pixel");
  GameObject& cam = scene.CreateObject("Camera");
  cam.AddComponent<Camera>().background = Color::Rgb8(Background.r, Background.g, Background.b);
  GameObject& enemy = scene.CreateObject("Enemy");
  enemy.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});  // feet on the ground line
  ArtSprite& sprite = enemy.AddComponent<ArtSprite>();
  sprite.SetFigure(art, ArtLibrary::Global().Get(art));
  sprite.followAnimator = false;
  sprite.SetFrame(frame);
  TextureCache textures(backend.Renderer());
  WorldRenderer world;
  backend.BeginFrame();
  EXPECT_GT(world.Draw(scene, backend.Renderer(), textures), 0);
  backend.EndFrame();
  const Bitmap image = backend.CaptureFrame();
  Drawn d;
  // World (0, -2) is canvas (640, 560); the figure stands on it.
  for (int y = 400; y < 600; ++y) {
    for (int x = 540; x < 740; ++x) {
      const Rgba8 p = image.At(x, y);
      if (std::abs(p.r - Background.r) + std::abs(p.g - Background.g) +
              std::abs(p.b - Background.b) <
          30)
        continue;
      ++d.ink;
      d.brightness += p.r + p.g + p.b;
      for (const Color& c : palette) {
        if (Distance(p, c) < 60) {
          ++d.inPalette;
          break;
        }
      }
    }
  }
  return d;
}

}  // namespace

TEST(ArtPixels, ForestSlimeCoversItsAreaInItsPalette) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  ArtLibrary& lib = ArtLibrary::Global();
  const std::vector<Color> palette = {lib.PaletteColor("Forest", "slime"),
                                      lib.PaletteColor("Forest", "slimeShade")};
  const Drawn idle = DrawEnemy(*backend, "Enemy/Forest/1", int(ArtFrameIndex::Idle1), palette);
  // About 0.9 x 0.7 world units at 100 canvas units each: thousands of pixels, not the box.
  EXPECT_GT(idle.ink, 3000);
  EXPECT_LT(idle.ink, 12000);
  EXPECT_GT(idle.inPalette, idle.ink / 2);
  const Drawn hurt = DrawEnemy(*backend, "Enemy/Forest/1", int(ArtFrameIndex::Hurt1), palette);
  EXPECT_GT(hurt.brightness / std::max(1, hurt.ink), idle.brightness / std::max(1, idle.ink) + 60);
}

TEST(ArtPixels, EveryAreaDrawsItsFirstEnemy) {
  auto backend = MakeBackend();
  ASSERT_TRUE(backend);
  for (const char* area : {"Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"}) {
    const Drawn d = DrawEnemy(*backend, "Enemy/" + std::string(area) + "/1", 0, {});
    EXPECT_GT(d.ink, 1500) << area;
    EXPECT_LT(d.ink, 20000) << area;
  }
}
