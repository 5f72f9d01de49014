// Frame time of a battle-like screen: 14 sprites, 30 effects and a HUD of 40 widgets with
// text at 1280x720, on the SDL software renderer (dummy video driver) beside the headless
// backend, which runs the same scene and UI passes without drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace bw::engine;

// Sets up a fixed scene and times whole application frames over it, once per backend. BuildScene
// places everything by index with no randomness, so each run draws the same picture. RunFrames
// takes any IBackend, which lets the SDL and headless benchmarks share the scene, the warm-up and
// the timed loop. The SDL benchmark must first set the environment and create its backend, and it
// skips itself if that fails.
void BuildScene(Scene& scene) {
  scene.CreateObject("Camera").AddComponent<Camera>();
  for (int i = 0; i < 14; ++i) {  // hero, enemies, servant
    GameObject& o = scene.CreateObject("Sprite");
    o.GetTransform().SetPosition({-5.0f + 0.75f * float(i), -1.0f, 0});
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    SpritePart& body =
        s.AddPart(SpriteShape::RoundedRect, {0, 0}, {0.8f, 1.0f}, {0.4f, 0.7f, 0.3f, 1});
    body.radius = 0.2f;
    body.outlineColor = {0.1f, 0.2f, 0.1f, 1};
    body.outlineWidth = 3;
    s.AddPart(SpriteShape::Circle, {0, 0.75f}, {0.6f, 0.6f}, {0.95f, 0.8f, 0.65f, 1});
    s.AddPart(SpriteShape::Circle, {0.15f, 0.8f}, {0.1f, 0.1f}, Color::Black());
  }
  for (int i = 0; i < 30; ++i) {  // flying magic and hit effects
    GameObject& o = scene.CreateObject("Effect");
    o.GetTransform().SetPosition({-6.0f + 0.4f * float(i), 0.5f + 0.05f * float(i % 7), 0});
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.sortingOrder = 5;
    s.AddPart(SpriteShape::Circle, {0, 0}, {0.4f, 0.4f}, {1, 0.55f, 0.1f, 0.9f});
    SpritePart& ring = s.AddPart(SpriteShape::Arc, {0, 0}, {0.7f, 0.7f}, {1, 0.4f, 0, 0.6f});
    ring.radius = 0.28f;
    ring.sweepDeg = 200;
  }
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {  // 20 panels with a label each: 40 widgets
    // Two rows of ten. The last column starts at 24 + 9 * 123 = 1131 and ends at 1243, and the
    // lower row ends at 620 + 76 = 696, so all panels fit in 1280x720.
    float x = 24.0f + float(i % 10) * 123.0f, y = i < 10 ? 24.0f : 620.0f;
    GameObject& panel = scene.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().SetTopLeft(x, y, 112, 76);
    Image& img = panel.AddComponent<Image>();
    img.color = {0.08f, 0.1f, 0.18f, 0.85f};
    img.outlineColor = {0.6f, 0.65f, 0.72f, 1};
    img.outlineWidth = 2;
    GameObject& label = scene.CreateObject("Label", &panel);
    label.AddComponent<RectTransform>().Stretch();
    Text& t = label.AddComponent<Text>();
    // Labels alternate between Hangul and Latin text, and the number makes each string different:
    // i = 3 gives "마나 21%", i = 4 gives "Lv.5".
    t.text = i % 2 ? "마나 " + std::to_string(i * 7) + "%" : "Lv." + std::to_string(i + 1);
    t.fontSize = 22;
  }
}

void RunFrames(benchmark::State& state, IBackend& backend) {
  // Declared before the application, which is handed a pointer to it, so the scene is destroyed
  // after the application.
  Scene scene("Bench");
  BuildScene(scene);
  Application app(backend, {.fast = true, .targetFrameRate = 0});
  app.SetScene(&scene);
  app.RunFrame(1.0f / 60.0f);  // fonts and text textures warm up
  for (auto _ : state) app.RunFrame(1.0f / 60.0f);
  // kIsRate divides the frame count by the measured time: 500 frames in 2 seconds show as 250.
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// state.range(0): 1 with soft shape edges (the default), 0 without.
void BM_FrameSdlSoftware(benchmark::State& state) {
  // The last argument 0 keeps a driver already chosen in the environment. This has to come before
  // the backend is created, because SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlBackendOptions options;
  // With vsync on, a frame could include waiting for the display, not just the work of drawing.
  options.vsync = false;
  options.audio = false;
  options.antiAlias = state.range(0) != 0;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(backend->DriverInfo());
  RunFrames(state, *backend);
}
BENCHMARK(BM_FrameSdlSoftware)->ArgName("antiAlias")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FrameHeadless(benchmark::State& state) {
  HeadlessBackend backend;
  RunFrames(state, backend);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
