// Drawing reads the battle and never changes it: the same seeded battle, played frame by
// frame with its HUD, ends in the same state whether it is drawn from cached pictures, drawn
// shape by shape, or not drawn at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "battle/BattleScene.h"
#include "battle/BattleScreen.h"
#include "battle/BattleView.h"
#include "core/ServerTime.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

using namespace bw;

namespace {

// Plays one battle from a fixed start and returns the hash of its end state. The clock and both
// databases are globals that outlive a call, so each run sets them anew; otherwise a later run
// would start from what an earlier one left, and the hashes could differ for reasons other than
// drawing.
uint64_t PlayAndHash(engine::IBackend& backend) {
  ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  info.AddShowedTutoralNum(3);
  info.AddShowedTutoralNum(4);
  info.autoAttack = true;
  engine::Scene scene("Main");
  // The same seed in each run, so that the backend is the only thing that varies between them.
  scene.SetRandom(std::make_unique<engine::SeededRandom>(42));
  scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  engine::GameObject& canvas = scene.CreateObject("MainCanvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().Stretch();
  BattleScreen& screen = BuildBattleScreen(scene, canvas);
  screen.Battle().View().OnLoadBattleSystem(BattleSystemType::Adventure, BattleModeType::Normal,
                                            AreaType::Forest, StageLevelType::Level1, 1);
  engine::Application app(backend, {.fast = true, .targetFrameRate = 0});
  app.SetScene(&scene);
  // 600 steps of 1/60 s come to 10 seconds of battle; the step is a constant, not measured time,
  // so a slow backend gets the same steps as a fast one.
  for (int i = 0; i < 600; ++i) app.RunFrame(1.0f / 60.0f);
  const uint64_t hash = screen.Battle().StateHash();
  app.SetScene(nullptr);
  return hash;
}

}  // namespace

TEST(DrawingDeterminism, TheBattleEndsAlikeHoweverItIsDrawn) {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::HeadlessBackend headless;
  const uint64_t undrawn = PlayAndHash(headless);
  for (bool cache : {true, false}) {
    SCOPED_TRACE(cache ? "cached pictures" : "shape by shape");
    engine::SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    options.pictureCache = cache;
    std::string error;
    auto backend = engine::SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(PlayAndHash(*backend), undrawn);
    // Shows that the two runs took different drawing paths: pictures were reused with the cache on
    // and never with it off.
    EXPECT_EQ(backend->PictureStats().hits > 0, cache);
  }
}
