// The cloud save screen on the headless backend: the lock while a request runs, the signed-out
// answer, and the load button's cool-down label and countdown.
#include <gtest/gtest.h>

#include "core/ServerTime.h"
#include "engine/MemoryPreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "services/cloud/SaveView.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"

namespace bw {
namespace {

// Drives the cloud save screen with no cloud service behind it, so a save request ends signed out
// within the button call itself. Time is the static server clock, which the tests set by hand as
// offsets from this fixed second, and the frames they tick let the label catch up. The device's
// records live in an in-memory store that is attached before they are loaded. Reloading the title
// is a hook that only counts.
constexpr int64_t Save_Test_Unix = 1'798'000'000;

class SaveViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(Save_Test_Unix);
    InstallRecordCodecs();
    DataBaseRoot::SetStore(&device);
    DataBaseRoot::LoadUserData();
    colors = &ui.scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
    popup = &test::MakePopupView(ui.scene);
    GamesServiceLinks links;  // no service: every call stays signed out
    links.profile = [] { return &UserDataBase<UserInfoDataBase>::Inst(); };
    ui.scene.CreateObject("GoogleServiceSystem").AddComponent<GoogleServiceSystem>(links);
    view = &loader.BuildView<SaveView>(ui.scene, "SaveView");
    view->reloadTitle = [this] { ++reloads; };
    ui.scene.Tick(1.0f / 60);
  }
  void TearDown() override {
    // The records, their list and the store pointer are static and outlive the fixture, while the
    // store is one of its members. All are dropped here so that the next test starts fresh and
    // nothing points at a destroyed store.
    UserDataBase<UserInfoDataBase>::Unload();
    UserDataBase<UserBattleDataBase>::Unload();
    UserDataBase<VersionChecker>::Unload();
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }
  static UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
  std::string LoadLabel() const { return view->cloudLoadText->text; }
  std::string Popup() const { return popup->IsActive() ? popup->centerText->text : ""; }

  engine::MemoryPreferenceStore device;
  test::UiScene ui;
  LayoutLoader loader;
  ColorSystem* colors = nullptr;
  PopupView* popup = nullptr;
  SaveView* view = nullptr;
  int reloads = 0;
};

TEST_F(SaveViewTest, ASignedOutSaveClosesTheLockAndAsksToSignIn) {
  view->Open();
  view->ButtonCloudSave();
  // No frame is ticked between the press and this check, so the lock must already be open again
  // when the call returns.
  EXPECT_FALSE(view->IsLocked());
  EXPECT_EQ(Popup(), "SettingInfo-4");
  EXPECT_TRUE(device.HasKey("UserInfoDataBase")) << "the device's copy is saved first";
}

TEST_F(SaveViewTest, TheLoadButtonCountsDownItsCoolDown) {
  // 3723 seconds are 3600 + 2 * 60 + 3, hence the label 1h 2m 3s.
  Profile().cloudLoadCoolTime = DateTime::FromUnixSeconds(Save_Test_Unix + 3723);
  view->Open();
  EXPECT_EQ(LoadLabel(), "(1h 2m 3s)");
  EXPECT_EQ(view->cloudLoadImage->color, colors->GetToggleButtonColorBlue(false));
  // A press during the cool-down only explains itself in a popup; the reload count stays at 0.
  view->ButtonCloudLoad();
  EXPECT_EQ(Popup(), "SettingInfo-1");
  EXPECT_EQ(reloads, 0);

  // 3723 - 3000 leaves 723 seconds, which is 12 minutes and 3 seconds. The 70 frames cover a
  // little over a second, enough for a countdown that moves once a second.
  ServerTime::UtcTime = DateTime::FromUnixSeconds(Save_Test_Unix + 3000);
  for (int i = 0; i < 70; ++i) ui.scene.Tick(1.0f / 60);
  EXPECT_EQ(LoadLabel(), "(0h 12m 3s)");

  // One second past the end, the countdown gives way to the button's normal caption and its active
  // colour, without the screen being reopened.
  ServerTime::UtcTime = DateTime::FromUnixSeconds(Save_Test_Unix + 3724);
  for (int i = 0; i < 70; ++i) ui.scene.Tick(1.0f / 60);
  EXPECT_EQ(LoadLabel(), "불러오기\n(5h)");
  EXPECT_EQ(view->cloudLoadImage->color, colors->GetToggleButtonColorBlue(true));
}

TEST_F(SaveViewTest, ADevelopmentRunLoadsByReloadingAtOnce) {
  // The cool-down ended a second ago, so it cannot be what decides the outcome here.
  Profile().cloudLoadCoolTime = DateTime::FromUnixSeconds(Save_Test_Unix - 1);
  view->developmentRun = true;
  view->Open();
  EXPECT_EQ(LoadLabel(), "불러오기");
  view->ButtonCloudLoad();
  EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace bw
