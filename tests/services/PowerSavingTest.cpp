// Power saving in a headless scene: what it switches off and gives back, its touch count and
// clock, the back key, and the battle's sprites; and the picture fitting of any window.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "services/settings/CameraResolution.h"
#include "services/settings/PowerSavingSystem.h"
#include "tests/services/SettingsFixture.h"

namespace bw {
namespace {

// Puts the power saving system into a headless scene between two pictures: the game's camera and
// canvas, which saving turns off, and the black camera and overlay canvas, which it turns on. The
// frame rate hook writes to a plain field and the clock hook reads one, so a test can see what was
// requested and move time by hand. Saving starts with OnPowerSaving(true) and ends at the fifth
// cancel touch. The picture fitting test at the end uses none of this and calls FitPicture
// directly.
class PowerSavingTest : public test::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    gameCamera.AddComponent<engine::Camera>();
    gameCanvas.AddComponent<engine::Canvas>();
    engine::GameObject& overlay = Loader().Build(ui.scene, "PowerSavingView");
    LayoutBinder binder(overlay, overlay.GetComponent<ViewBindings>(), "PowerSavingView.json");
    saving.BindOverlay(binder);
    binder.Finish();
    // The overlay canvas and the black camera both start switched off, so finding them on later
    // can only come from saving having begun.
    saving.mainCanvas = overlay.GetComponent<engine::Canvas>();
    saving.mainCanvas->SetEnabled(false);
    saving.gameCamera = &gameCamera;
    saving.gameCanvas = &gameCanvas;
    saving.mainCamera = &blackCamera;
    blackCamera.AddComponent<engine::Camera>();
    blackCamera.SetActive(false);
    saving.audio = &audio;
    saving.setFrameRate = [this](int fps) { frameRate = fps; };
    saving.now = [this] { return clock; };
    // The escape handling asks this hook whether saving is on, which links the back key to the
    // system under test.
    ui.escape->hooks.isPowerSaving = [this] { return saving.Saving(); };
  }
  std::string Count() const { return GetText(*saving.cancelCountText); }

  engine::GameObject& gameCamera = ui.scene.CreateObject("Main Camera");
  engine::GameObject& gameCanvas = ui.scene.CreateObject("MainCanvas");
  engine::GameObject& blackCamera = ui.scene.CreateObject("PowerSaving Camera");
  PowerSavingSystem& saving =
      ui.scene.CreateObject("PowerSavingSystem").AddComponent<PowerSavingSystem>();
  int frameRate = 60;
  DateTime clock = DateTime::FromUnixSeconds(1'767'225'600);
};

TEST_F(PowerSavingTest, TheFifthTouchLeavesAndGivesTheSoundSwitchesBackAsTheyWere) {
  struct Case {
    bool bgm, fx;
  };
  // All four combinations are tried because a leave that simply turned both switches on would pass
  // the first one. The same system runs through them in turn, so each start must also count its
  // touches from 0 again.
  for (const Case& c :
       {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    sound.bgmOn = c.bgm;
    sound.fxOn = c.fx;
    saving.OnPowerSaving(true);
    EXPECT_FALSE(sound.bgmOn);
    EXPECT_FALSE(sound.fxOn);
    EXPECT_EQ(frameRate, PowerSavingSystem::Saving_Frame_Rate);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
    EXPECT_FALSE(gameCamera.GetComponent<engine::Camera>()->IsActiveAndEnabled());
    EXPECT_FALSE(gameCanvas.GetComponent<engine::Canvas>()->Enabled());
    EXPECT_TRUE(blackCamera.ActiveSelf());
    EXPECT_TRUE(saving.mainCanvas->Enabled());
    EXPECT_EQ(GetText(*saving.nameText), Text("PowerSavingHint-1"));
    EXPECT_EQ(Count(), Text("PowerSavingHint-2") + " (0/5)");
    for (int i = 0; i < 4; ++i) saving.cancelButton->Click();
    EXPECT_EQ(Count(), Text("PowerSavingHint-2") + " (4/5)");
    EXPECT_TRUE(saving.Saving()) << "four touches keep saving";
    saving.cancelButton->Click();
    EXPECT_FALSE(saving.Saving());
    EXPECT_EQ(sound.bgmOn, c.bgm);
    EXPECT_EQ(sound.fxOn, c.fx);
    EXPECT_EQ(frameRate, 60);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_TRUE(gameCamera.GetComponent<engine::Camera>()->IsActiveAndEnabled());
    EXPECT_TRUE(gameCanvas.GetComponent<engine::Canvas>()->Enabled());
    EXPECT_FALSE(blackCamera.ActiveSelf());
    EXPECT_FALSE(saving.mainCanvas->Enabled());
  }
}

TEST_F(PowerSavingTest, ASecondStartKeepsTheSwitchesRememberedFirst) {
  sound.bgmOn = true;
  // The first start has already turned the music switch off. If the second start remembered the
  // switches again, it would store that off state and the five touches would bring back silence.
  saving.OnPowerSaving(true);
  saving.OnPowerSaving(true);  // e.g. the battle's button pressed through a stale frame
  for (int i = 0; i < 5; ++i) saving.ButtonCancelSaving();
  EXPECT_TRUE(sound.bgmOn);
}

TEST_F(PowerSavingTest, TheClockShowsTheTimeSinceSavingBegan) {
  saving.OnPowerSaving(true);
  EXPECT_EQ(GetText(*saving.timeText), "00:00:00");
  // 3909 seconds are 3600 + 300 + 9, which gives 1 hour, 5 minutes and 9 seconds.
  clock = clock.AddSeconds(3909.0);
  // 70 frames of 1/60 s make about 1.17 s, so a label that is refreshed only once a second is
  // still brought up to date.
  for (int i = 0; i < 70; ++i) ui.scene.Tick(1.0f / 60);
  EXPECT_EQ(GetText(*saving.timeText), "01:05:09");
}

TEST_F(PowerSavingTest, TheBackKeyIsIgnoredWhileSaving) {
  settings.Open();
  saving.OnPowerSaving(true);
  ui.Back();
  EXPECT_TRUE(settings.IsActive());
  for (int i = 0; i < 5; ++i) saving.ButtonCancelSaving();
  // The same key closes the screen once saving has ended, which shows that saving was what held it
  // back before.
  ui.Back();
  EXPECT_FALSE(settings.IsActive());
}

TEST(PictureFit, WindowsOfEveryShapeGetACentred16By9Picture) {
  struct Case {
    int w, h;
    PictureFit fit;
  };
  // In a 2400x1080 window a 16:9 picture of full height is 1920 wide: 1920 / 2400 = 0.8, and half
  // of the remaining 0.2 is the left bar. At 1080x2400 the full width gives a height of 607.5:
  // 607.5 / 2400 = 0.253125, with (1 - 0.253125) / 2 above it.
  const Case cases[] = {
      {2400, 1080, {0.1f, 0.0f, 0.8f, 1.0f}},  // wider: bars left and right
      {1280, 720, {0.0f, 0.0f, 1.0f, 1.0f}},   // exactly 16:9
      {1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},
      {1080, 2400, {0.0f, 0.373437f, 1.0f, 0.253125f}},  // tall: bars above and below
      {1280, 1024, {0.0f, 0.148437f, 1.0f, 0.703125f}},
  };
  for (const Case& c : cases) {
    const PictureFit f = FitPicture(c.w, c.h);
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
    // The tolerance absorbs float rounding and the expected values cut to six decimals, such as
    // 0.373437 for 0.3734375.
    EXPECT_NEAR(f.x, c.fit.x, 1e-4) << name;
    EXPECT_NEAR(f.y, c.fit.y, 1e-4) << name;
    EXPECT_NEAR(f.w, c.fit.w, 1e-4) << name;
    EXPECT_NEAR(f.h, c.fit.h, 1e-4) << name;
  }
}

}  // namespace
}  // namespace bw
