// A field drawn with cached pictures as textures of the window's renderer (SDL's software
// renderer here, which needs no graphics card) looks like the same field drawn on the CPU:
// map layers, figures standing and walking, a bar filling and text changing on top of them,
// in the order they were drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/ArtSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"

using namespace bw;
using namespace bw::engine;

namespace {

std::unique_ptr<SdlBackend> MakeTextureBackend(bool textures) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlBackendOptions options;
  options.vsync = false;
  options.audio = false;
  options.textures = textures ? SdlBackendOptions::Textures::On : SdlBackendOptions::Textures::Off;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

/// Map layers and figures, some of them moving from frame to frame.
struct Field {
  Scene scene{"Field"};
  std::vector<GameObject*> walkers;

  Field() {
    scene.CreateObject("Camera").AddComponent<Camera>().background = Color::Rgb8(0x30, 0x46, 0x5a);
    Add("Map/Forest/1/Sky", 0, {0.0f, 0.0f}, 1.0f);
    Add("Map/Desert/1/Ground", 0, {0.0f, -1.5f}, 1.0f);
    Add("Enemy/Forest/1", int(ArtFrameIndex::Idle1), {-3.0f, -2.0f}, 1.0f);
    walkers.push_back(&Add("Enemy/Mine/1", int(ArtFrameIndex::Walk2), {1.0f, -2.0f}, 0.75f));
    walkers.push_back(&Add("Enemy/Snow/1", int(ArtFrameIndex::Idle2), {4.0f, -1.8f}, 1.2f));
  }
  GameObject& Add(const std::string& art, int frame, Vec2 at, float scale) {
    GameObject& o = scene.CreateObject(art);
    ArtSprite& a = o.AddComponent<ArtSprite>();
    a.SetFigure(art, ArtLibrary::Global().Get(art));
    a.followAnimator = false;
    a.SetFrame(frame);
    o.GetTransform().SetPosition({at.x, at.y, 0.0f});
    o.GetTransform().SetLocalScale({scale, scale, 1.0f});
    return o;
  }
};

// Frame `n` of the field with a bar and a number over it (live things) and a panel with a
// caption (a picture once it has stayed).
Bitmap DrawFrames(SdlBackend& backend, int frames) {
  Field field;
  TextureCache textures(backend.Renderer());
  WorldRenderer world;
  IRenderer& r = backend.Renderer();
  for (int n = 0; n < frames; ++n) {
    for (GameObject* w : field.walkers) {
      Vec3 p = w->GetTransform().Position();
      w->GetTransform().SetPosition({p.x - 0.07f, p.y, p.z});
    }
    backend.BeginFrame();
    world.Draw(field.scene, r, textures);
    r.FillRoundedRect({40.0f, 40.0f, 400.0f, 36.0f}, 10.0f, Color::Rgb8(20, 20, 30, 220));
    r.FillRoundedRect({44.0f, 44.0f, 30.0f + 40.0f * float(n), 28.0f}, 8.0f,
                      Color::Rgb8(60, 120, 230));
    TextStyle style;
    style.size = 26.0f;
    style.color = Color::White();
    r.DrawText(std::to_string(1000 + 37 * n), {40.0f, 40.0f, 400.0f, 36.0f}, style);
    if (!r.DrawPicture(0x70616E656Cu, {900.0f, 500.0f}, true)) {
      const bool making = r.BeginPicture(0x70616E656Cu, {900.0f, 500.0f}, true);
      r.FillRoundedRect({900.0f, 500.0f, 300.0f, 150.0f}, 20.0f, Color::Rgb8(240, 230, 200, 200));
      r.StrokeRoundedRect({900.0f, 500.0f, 300.0f, 150.0f}, 20.0f, 4.0f, Color::Rgb8(90, 60, 30));
      if (making) r.EndPicture();
    }
    style.color = Color::Rgb8(60, 40, 20);
    r.DrawText("Forest 1 - 1", {900.0f, 540.0f, 300.0f, 60.0f}, style);
    backend.EndFrame();
  }
  return backend.CaptureFrame();
}

}  // namespace

TEST(TexturePath, TheFieldLooksTheSameWithAndWithoutTextures) {
  constexpr int Frames = 6;
  Bitmap cpu, gpu;
  uint64_t hits = 0;
  {
    auto backend = MakeTextureBackend(false);
    ASSERT_TRUE(backend);
    ASSERT_FALSE(backend->DrawsWithTextures());
    cpu = DrawFrames(*backend, Frames);
  }
  {
    auto backend = MakeTextureBackend(true);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->DrawsWithTextures());
    gpu = DrawFrames(*backend, Frames);
    hits = backend->PictureStats().hits;
  }
  EXPECT_GT(hits, 10u) << "the pictures were drawn as textures";
  ASSERT_EQ(cpu.Width(), gpu.Width());
  // Textures hold straight colour where the canvas holds premultiplied, and the renderer
  // blends with its own rounding: a few steps at soft edges (glyph edges the most), no more.
  constexpr int Tolerance = 6;
  int largest = 0, differing = 0;
  for (size_t i = 0; i < cpu.Bytes().size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c)
      most = std::max(most, std::abs(cpu.Bytes()[i + c] - gpu.Bytes()[i + c]));
    largest = std::max(largest, most);
    if (most > 0) ++differing;
  }
  EXPECT_LE(largest, Tolerance) << differing << " pixels differ";
  if (const char* dir = std::getenv("BW_TEXTURE_TEST_OUT")) {  // to look at them
    WritePng(cpu, std::string(dir) + "/cpu.png", nullptr);
    WritePng(gpu, std::string(dir) + "/textures.png", nullptr);
  }
}
