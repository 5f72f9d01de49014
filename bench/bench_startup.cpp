// Time from launch to the main scene's finished late start, on the headless backend and on
// the SDL backend with the dummy video driver, with an instant time source. The baseline is
// the same frames with nothing loaded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "core/HttpDate.h"
#include "core/ServerClock.h"
#include "engine/AssetRoot.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/runtime/Application.h"
#include "engine/sdl/SdlBackend.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "services/startup/GameSession.h"

using namespace bw;

namespace {

/// Answers at once with the device's own time (so the clock check passes).
struct InstantClock : engine::IHttpClient {
  engine::HttpResult Get(const std::string&, std::chrono::milliseconds) override {
    engine::HttpResult r;
    r.response = engine::HttpResponse{};
    r.response->status = 200;
    r.response->headers.entries.push_back({"Date", FormatHttpDate(DeviceUtcNow())});
    return r;
  }
};

int RunToMain(engine::IBackend& backend) {
  engine::MemoryPreferenceStore store;
  DataBaseRoot::SetStore(&store);
  InstallRecordCodecs();
  engine::ApplicationOptions options;
  options.fast = true;
  engine::Application app(backend, options);
  GameSessionSettings settings;
  settings.http = std::make_shared<InstantClock>();
  settings.timeSourceUrl = "http://127.0.0.1:1/";
  settings.dataFolder = engine::AssetPath("data").string();
  GameSession session(app, settings);
  session.Start();
  int frames = 0;
  while (!session.MainSceneReady() && frames < 100000) {
    app.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  app.SetScene(nullptr);
  DataBaseRoot::SetStore(nullptr);
  return frames;
}

void BM_StartupHeadless(benchmark::State& state) {
  engine::HeadlessBackend backend;
  int frames = 0;
  for (auto _ : state) frames = RunToMain(backend);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond);

void BM_StartupSdlDummy(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlBackendOptions o;
  o.vsync = false;
  std::string error;
  auto backend = engine::SdlBackend::Create(o, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frames = 0;
  for (auto _ : state) frames = RunToMain(*backend);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupSdlDummy)->Unit(benchmark::kMillisecond);

/// Baseline: the same number of empty frames on the headless backend.
void BM_EmptyFramesHeadless(benchmark::State& state) {
  engine::HeadlessBackend backend;
  engine::ApplicationOptions options;
  options.fast = true;
  engine::Application app(backend, options);
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) app.RunFrame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_EmptyFramesHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
