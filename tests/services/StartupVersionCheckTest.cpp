// The save upgrade as the start-up runs it, on records in a memory store: the records saved,
// compensations queued as popups one after another, and the wipe of a profile flagged as
// hacked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "engine/MemoryPreferenceStore.h"
#include "rules/VersionSteps.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "services/startup/StartupVersionCheck.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Localization.h"

namespace bw {
namespace {

using Farcount::BigDouble;

// Runs the start-up version check on real records that are loaded from and saved to an in-memory
// store. Each test shapes the static records, calls Run, and then reads the returned count, the
// popups and the stored version record. A first Run is used to put every step behind the profile,
// so that a second one shows only the effect being tested. The title reload is a hook that counts
// its calls.
class StartupVersionCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'790'000'000);
    std::string error;
    ASSERT_TRUE(data.LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
    InstallRecordCodecs();
    // The popup texts are compared untranslated, so a translator left by another test must not be
    // in place.
    SetUiTranslator(nullptr);
    DataBaseRoot::SetStore(&store);
    DataBaseRoot::LoadUserData();
  }
  void TearDown() override {
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
    UserInfoDataBase::Unload();
    UserBattleDataBase::Unload();
    VersionChecker::Unload();
  }
  // The hooks are built afresh for each call, so a change to bugUserIds between two runs takes
  // effect.
  int Run() {
    StartupVersionCheckHooks hooks;
    hooks.bugUserIds = bugUserIds;
    hooks.reloadTitle = [this] { ++titleReloads; };
    return RunStartupVersionCheck(hooks);
  }
  /// Every step but `missing` applied before.
  static void AllBut(const std::string& missing) {
    auto& v = VersionChecker::Inst();
    v.updateVersions.Clear();
    for (const rules::VersionStep& s : rules::VersionSteps()) {
      if (s.version != missing) v.updateVersions.Add(s.version);
    }
  }
  std::vector<std::string> Popups() {
    std::vector<std::string> seen;
    // Closing a popup brings up the next one in the queue, so the loop collects them in the order
    // shown and ends when none is left.
    while (popup.IsActive()) {
      seen.push_back(GetText(*popup.itemNameText) + " " + GetText(*popup.countText));
      popup.Close();
    }
    return seen;
  }
  /// The version record as stored.
  VersionChecker Stored() {
    return *VersionChecker::Codec()->Decode(store.GetString("VersionChecker")).value;
  }

  GameDataBase data;
  engine::MemoryPreferenceStore store;
  test::UiScene ui;
  PopupView& popup = test::MakePopupView(ui.scene);
  std::vector<std::string> bugUserIds;
  int titleReloads = 0;
};

TEST_F(StartupVersionCheckTest, ANewProfileGetsEveryStepSavedAndNoPopup) {
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(Stored().updateVersions.size(), rules::VersionSteps().size());
  EXPECT_EQ(titleReloads, 0);
  // Steps already on record are not applied again, so the stored list keeps its size instead of
  // growing with duplicates.
  EXPECT_EQ(Run(), 0);  // the next start: nothing
  EXPECT_EQ(Stored().updateVersions.size(), rules::VersionSteps().size());
}

TEST_F(StartupVersionCheckTest, CompensationsQueueOneAfterAnother) {
  Run();
  // Only this step is left pending, so both popups below must come from it.
  AllBut("1.0.19");
  UserInfoDataBase::Inst().vip1Level = 2;
  UserInfoDataBase::Inst().vip2Level = 1;
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Popups(), (std::vector<std::string>{"VIP 보너스 +" + BigDouble(6e7).ToDisplayText(),
                                                "VIP 보너스 +" + BigDouble(3e5).ToDisplayText()}));
  // The two compensations are not added together in one currency: Money2 holds the 6e7 of the
  // first popup without the 3e5 of the second.
  EXPECT_EQ(UserInfoDataBase::Inst().GetMoney(MoneyType::Money2), BigDouble(6e7));
}

TEST_F(StartupVersionCheckTest, AListedBugFlagIsClearedWithAPopup) {
  // This run uses up the ordinary steps, so the count of 1 below belongs to the cleared flag
  // alone.
  Run();
  UserInfoDataBase::Inst().userID = "wizard-42";
  UserInfoDataBase::Inst().isBugUser = true;
  bugUserIds = {"wizard-42"};
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"악용 감지 오류 보상 +400"});
  EXPECT_FALSE(UserInfoDataBase::Inst().isBugUser);
}

TEST_F(StartupVersionCheckTest, AHackedProfileIsWipedAndTheTitleReloaded) {
  Run();
  // This reference is only for preparing the record. The checks after the wipe call Inst() again,
  // because fresh records take the place of the old ones.
  auto& profile = UserInfoDataBase::Inst();
  profile.isHackUser = true;
  profile.userID = "cheater";
  profile.AddMoney(MoneyType::Money4, BigDouble(1e6));
  // This preference belongs to none of the records, so its disappearance shows that the whole
  // store was emptied and not just the profile.
  store.SetInt("CameraResulutionOn", 1);
  Run();
  EXPECT_EQ(titleReloads, 1);
  EXPECT_FALSE(store.HasKey("CameraResulutionOn")) << "every entry is deleted";
  EXPECT_TRUE(UserInfoDataBase::Inst().userID.empty());
  EXPECT_FALSE(UserInfoDataBase::Inst().isHackUser);
  EXPECT_EQ(UserInfoDataBase::Inst().GetMoney(MoneyType::Money4), BigDouble(0.0));
  // The fresh records replace the old entries in the list; if they were added beside them, the
  // count would exceed three.
  EXPECT_EQ(DataBaseRoot::userDataBaseList.size(), 3u);
  // The fresh records are what the store holds now; their own check runs on the next start.
  EXPECT_TRUE(Stored().updateVersions.empty());
  // The saved profile must contain something besides spaces, so an empty or blank entry does not
  // pass as a record.
  EXPECT_NE(store.GetString("UserInfoDataBase").find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace bw
