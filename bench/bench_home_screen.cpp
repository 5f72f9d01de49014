// Frame time of the home screen (the garden at dusk with the hero, companions and servant
// behind its panels) and of the hero screen opened over it, on the SDL backend (dummy video
// driver) at 1280x720: the real game session from a fresh save, past its start-up, whose garden
// is empty; the home screen again with every fellow and animal and a servant standing in the
// garden, beside it in the same run. Each runs
// with the picture cache (the default) and without it (every shape rasterised every frame,
// the renderer before the cache), so the two stand side by side.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "core/HttpDate.h"
#include "core/ServerClock.h"
#include "engine/AssetRoot.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserInfoDataBase.h"
#include "services/startup/GameSession.h"
#include "ui/HomeView.h"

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

// state.range(0): 0 the home screen with an empty garden, 1 the hero screen, 2 the home screen
// with every companion and servant 1 shown; state.range(1): the picture cache.
void BM_HomeScreenSdlSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlBackendOptions o;
  o.vsync = false;
  o.audio = false;
  o.pictureCache = state.range(1) != 0;
  std::string error;
  auto backend = engine::SdlBackend::Create(o, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::MemoryPreferenceStore store;
  DataBaseRoot::SetStore(&store);
  InstallRecordCodecs();
  {
    engine::ApplicationOptions options;
    options.fast = true;
    engine::Application app(*backend, options);
    GameSessionSettings settings;
    settings.http = std::make_shared<InstantClock>();
    settings.timeSourceUrl = "http://127.0.0.1:1/";
    settings.dataFolder = engine::AssetPath("data").string();
    GameSession session(app, settings);
    session.Start();
    for (int frames = 0; !session.MainSceneReady() && frames < 100000; ++frames)
      app.RunFrame(1.0f / 60.0f);
    for (int i = 0; i < 120; ++i) app.RunFrame(1.0f / 60.0f);  // screens open, text warms up
    HomeView* home = nullptr;
    if (engine::Scene* scene = app.CurrentScene()) {
      for (HomeView* h : scene->FindComponents<HomeView>()) home = h;
    }
    if (!home) {
      state.SkipWithError("no home screen");
    } else {
      if (state.range(0) == 1) {
        home->entryButtons.at("Sorvik")->Click();
        for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
      } else if (state.range(0) == 2) {
        UserInfoDataBase& profile = UserInfoDataBase::Inst();
        for (size_t i = 1; i <= home->homeStage->fellowObjs.size(); ++i)
          profile.GetUpgradeData(UpgradeType::Fellow, static_cast<int32_t>(i)).level = 1;
        for (size_t i = 1; i <= home->homeStage->animalObjs.size(); ++i)
          profile.GetUpgradeData(UpgradeType::Animal, static_cast<int32_t>(i)).level = 1;
        profile.servantUpgradeLevel = 1;
        profile.equipedServantIdx = 1;
        home->RefreshView();
        for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);
        int shown = 0;
        for (auto* list : {&home->homeStage->fellowObjs, &home->homeStage->animalObjs})
          for (auto& o : *list) shown += o && o->ActiveSelf() ? 1 : 0;
        state.counters["companions"] = shown;
      }
      for (auto _ : state) app.RunFrame(1.0f / 60.0f);
      const engine::PictureCacheStats& pictures = backend->PictureStats();
      const double asked = double(pictures.hits + pictures.misses);
      state.counters["pictureHit%"] = asked > 0 ? 100.0 * double(pictures.hits) / asked : 0.0;
      state.counters["pictureKiB"] = double(pictures.peakBytes) / 1024.0;
    }
    app.SetScene(nullptr);
  }
  DataBaseRoot::SetStore(nullptr);
}
BENCHMARK(BM_HomeScreenSdlSoftware)
    ->ArgNames({"screen", "cache"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
