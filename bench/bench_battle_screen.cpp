// Frame time of the battle screen as the game shows it: the battle built into a main-like
// scene (camera, canvas, HUD and result screen from their layouts), 14 enemies on the field
// that do not die, one object of every magic in flight, money gains rising, at 1280x720. The
// SDL software renderer (dummy video driver) with and without soft shape edges runs beside
// the headless backend, which runs the same scene and UI passes without drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleHudView.h"
#include "battle/BattleScreen.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/PlayerSkill.h"
#include "core/ServerTime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace {

using namespace bw;
using Farcount::BigDouble;

/// A running adventure battle held in its busiest state.
struct BusyBattle {
  engine::Scene scene{"Main"};
  BattleScreen* screen = nullptr;

  BusyBattle() {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    UserInfoDataBase& info = UserInfoDataBase::Inst();
    info.AddShowedTutoralNum(3);
    info.AddShowedTutoralNum(4);
    info.autoAttack = true;
    for (int m = 1; m <= 10; ++m) info.GetUpgradeData(UpgradeType::Magic, m).level = 30;
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine::GameObject& canvas = scene.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    screen = &BuildBattleScreen(scene, canvas);
    screen->Battle().View().OnLoadBattleSystem(BattleSystemType::Adventure, BattleModeType::Normal,
                                               AreaType::Forest, StageLevelType::Level1, 1);
  }

  /// Keeps the 14 enemies alive, the timer running, every magic flying and money rising.
  void KeepBusy() {
    BattleView& view = screen->Battle().View();
    screen->Battle().Adventure().elapsedTime = 30.0f;
    for (EnemyBehavior* e : view.enemys) e->curHp = BigDouble(1.0, 300);
    ObjectPool& pool = screen->Battle().Pool();
    PlayerBehavior& hero = screen->Battle().Hero();
    for (int m = 1; m <= 10; ++m) {
      const std::string name = "Sk" + std::to_string(m);
      bool flying = false;
      for (const auto& member : pool.GetMembers(name))
        flying = flying || (member && member->ActiveSelf());
      if (flying) continue;
      if (engine::GameObject* obj = pool.GetObjIfEmptyToCreate(name)) {
        hero.curTouchPosition = {3.0f, -1.0f, 0.0f};
        if (auto* skill = obj->GetComponent<PlayerSkill>()) skill->InitSkill(hero, m % 2 == 0);
      }
    }
    if (view.moneyEffectDatas.empty()) view.AddMoney(MoneyType::Money1, BigDouble(1234.0));
  }
};

void RunFrames(benchmark::State& state, engine::IBackend& backend, bool hud = true) {
  BusyBattle battle;
  engine::Application app(backend, {.fast = true, .targetFrameRate = 0});
  app.SetScene(&battle.scene);
  if (!hud) battle.screen->Hud().Close();
  for (int i = 0; i < 30; ++i) {  // fonts, icons and text textures warm up
    battle.KeepBusy();
    app.RunFrame(1.0f / 60.0f);
  }
  for (auto _ : state) {
    battle.KeepBusy();
    app.RunFrame(1.0f / 60.0f);
  }
  state.counters["enemies"] = double(battle.screen->Battle().View().enemys.size());
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// state.range(0): 1 with soft shape edges (the default), 0 without; state.range(1): 1 with
// the HUD, 0 with the field alone (the baseline of the HUD's cost); state.range(2): 1 draws
// unchanged shapes from the picture cache (the default), 0 rasterises every shape every frame
// (the renderer before the cache, the baseline); state.range(3): 1 draws the cached pictures
// as textures of the window's renderer (SDL's software one under the dummy driver: the
// bookkeeping of that path, not a graphics card's speed).
void BM_BattleScreenSdlSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::SdlBackendOptions options;
  options.vsync = false;
  options.audio = false;
  options.antiAlias = state.range(0) != 0;
  options.pictureCache = state.range(2) != 0;
  options.textures = state.range(3) != 0 ? engine::SdlBackendOptions::Textures::On
                                         : engine::SdlBackendOptions::Textures::Off;
  std::string error;
  auto backend = engine::SdlBackend::Create(options, &error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(backend->DriverInfo());
  RunFrames(state, *backend, state.range(1) != 0);
  const engine::PictureCacheStats& pictures = backend->PictureStats();
  state.counters["pictureHit%"] =
      pictures.hits + pictures.misses == 0
          ? 0.0
          : 100.0 * double(pictures.hits) / double(pictures.hits + pictures.misses);
  state.counters["pictureKiB"] = double(pictures.peakBytes) / 1024.0;
}
BENCHMARK(BM_BattleScreenSdlSoftware)
    ->ArgNames({"antiAlias", "hud", "cache", "textures"})
    ->Args({1, 1, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({1, 1, 1, 1})
    ->Args({0, 1, 0, 0})
    ->Args({0, 1, 1, 0})
    ->Args({1, 0, 0, 0})
    ->Args({1, 0, 1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_BattleScreenHeadless(benchmark::State& state) {
  engine::HeadlessBackend backend;
  RunFrames(state, backend);
}
BENCHMARK(BM_BattleScreenHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
