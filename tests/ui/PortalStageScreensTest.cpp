// The two portal stage screens through their layouts: the typed stage, the experience bar,
// the power colour, the options, the keys and the first rewards.
#include <gtest/gtest.h>

#include "core/DataBaseRegistry.h"
#include "core/ServerTime.h"
#include "data/PortalStageFormulas.h"
#include "engine/MemoryPreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"
#include "ui/PortalBossStageSelectView.h"
#include "ui/PortalNormalStageSelectView.h"
#include "ui/PortalStageSelectView.h"

namespace bw {
namespace {

using Farcount::BigDouble;

// Builds the hub and both stage screens over fresh records, so a test can follow a player from one
// to another.
class PortalStageScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallRecordCodecs();
    DataBaseRoot::SetStore(&device);
    DataBaseRoot::LoadUserData();
    // The server clock is pinned, so key times set relative to it give the same countdown on every
    // run.
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    colors = &ui.scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
    popup = &test::MakePopupView(ui.scene);
    hub = &loader.BuildView<PortalStageSelectView>(ui.scene, "PortalStageSelectView");
    normal =
        &loader.BuildView<PortalNormalStageSelectView>(ui.scene, "PortalNormalStageSelectView");
    boss = &loader.BuildView<PortalBossStageSelectView>(ui.scene, "PortalBossStageSelectView");
    ui.scene.Tick(1.0f / 60);
    Progress().plevel = 2;  // past the first-visit explanation
  }
  // The records are singletons that outlive the fixture, so they are unloaded and the store
  // detached before the member it points to is destroyed.
  void TearDown() override {
    UserDataBase<UserInfoDataBase>::Unload();
    UserDataBase<UserBattleDataBase>::Unload();
    UserDataBase<VersionChecker>::Unload();
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }
  static UserBattleDataBase& Progress() { return UserDataBase<UserBattleDataBase>::Inst(); }
  static UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
  // Reads the popup and closes it, so the next check in the same test does not see an old message.
  std::string TakePopup() {
    if (!popup->IsActive()) return "";
    std::string text = popup->centerText->text;
    popup->Close();
    return text;
  }

  engine::MemoryPreferenceStore device;
  test::UiScene ui;
  LayoutLoader loader;
  ColorSystem* colors = nullptr;
  PopupView* popup = nullptr;
  PortalStageSelectView* hub = nullptr;
  PortalNormalStageSelectView* normal = nullptr;
  PortalBossStageSelectView* boss = nullptr;
};

// The allowed range runs from 1 to one past the best cleared stage, here 1 to 10. So 0 and -7
// become 1, 25 becomes 10, and "abc" leaves the 6 of the case before it and shows a notice. The
// order of the cases matters for that last one.
TEST_F(PortalStageScreensTest, ATypedStageIsClampedAndLettersKeepTheChoice) {
  Progress().portalNormalStageData().clearStageNum = 9;
  Progress().portalNormalStageData().selectStageNum = 4;
  normal->Open();
  struct Case {
    const char* typed;
    int64_t select;
    const char* notice;
  };
  const Case cases[] = {
      {"0", 1, ""}, {"-7", 1, ""}, {"25", 10, ""}, {"6", 6, ""}, {"abc", 6, "숫자를 입력해주세요."},
  };
  for (const Case& c : cases) {
    normal->normalStageNumInputField->SetValue(c.typed);
    normal->normalStageNumInputField->Submit();
    EXPECT_EQ(Progress().portalNormalStageData().selectStageNum, c.select) << c.typed;
    EXPECT_EQ(TakePopup(), c.notice) << c.typed;
    // An empty notice marks accepted input; the field must then show the clamped number instead of
    // what was typed.
    if (*c.notice == 0) {
      EXPECT_EQ(normal->normalStageNumInputField->Value(), std::to_string(c.select));
    }
  }
  // The choice is 6 here, so six presses would reach 12 without the limit.
  for (int i = 0; i < 6; ++i) normal->ButtonRight();  // stops at best + 1
  EXPECT_EQ(Progress().portalNormalStageData().selectStageNum, 9 + 1);
}

TEST_F(PortalStageScreensTest, TheExperienceBarFillsToAtMostFull) {
  // The maximum is the one for level 2, the level SetUp gives the player.
  const BigDouble max = PortalStageFormulas::CalculatePLevelMaxExp(2);
  struct Case {
    BigDouble exp;
    const char* text;
    float fill;
  };
  // Three times the maximum still reads 100.00% and fills the bar to 1, so surplus experience does
  // not overflow it. Zero is printed with two whole digits.
  for (const Case& c :
       {Case{BigDouble(0.0, 0), "00.00%", 0.0f}, Case{max, "100.00%", 1.0f},
        Case{max * BigDouble(3.0), "100.00%", 1.0f}, Case{max * BigDouble(0.5), "50.00%", 0.5f}}) {
    // The experience is set before Open, and the screen is closed after each case so that the next
    // one goes through a full opening.
    Progress().plevelExp = c.exp;
    normal->Open();
    EXPECT_EQ(normal->plevelExpPerText->text, c.text);
    EXPECT_FLOAT_EQ(normal->plevelExpBarImage->fillAmount, c.fill) << c.text;
    normal->Close();
  }
}

TEST_F(PortalStageScreensTest, ThePowerTakesTheAllowingColourFromEquality) {
  normal->Open();
  // The required power belongs to the selected stage, so it is worked out from the same selection
  // the screen shows.
  const BigDouble need = PortalStageFormulas::CalculatePortalAppropriateAntiDPower(
      BattleModeType::Normal, Progress().portalNormalStageData().selectStageNum);
  struct Case {
    BigDouble power;
    bool allow;
  };
  for (const Case& c : {Case{need, true}, Case{need * BigDouble(0.999), false},
                        Case{need * BigDouble(2.0), true}}) {
    // The power is put into the view's own stats after Open, and RefreshView compares that value
    // with the requirement. Equal power is allowed, and 0.999 of it is not.
    normal->allStats[StatType::TotalDimensionPower] = c.power;
    normal->RefreshView();
    EXPECT_EQ(normal->normalStageApproriateAntiDPowerText->color,
              colors->GetAllowDPowerColor(c.allow))
        << c.power.ToDouble();
  }
}

TEST_F(PortalStageScreensTest, TheExplanationAtTheFirstLevelAndTheLimitNeedsRetry) {
  // Undoes the level from SetUp, since the explanation appears only at level 1.
  Progress().plevel = 1;
  normal->Open();
  EXPECT_EQ(TakePopup(), "PortalHint-1");
  normal->ButtonLimitStageNum();
  EXPECT_EQ(TakePopup(), "StageHint-7");
  EXPECT_FALSE(Progress().pLimitStage);
  normal->ButtonAutoRetry();
  // The limit depends on auto retry: it is refused while retry is off, accepted once retry is on,
  // and cleared again when retry is switched off.
  normal->ButtonLimitStageNum();
  EXPECT_TRUE(Progress().pLimitStage);
  normal->ButtonAutoRetry();
  EXPECT_FALSE(Progress().pLimitStage);
}

TEST_F(PortalStageScreensTest, ClosingReopensTheHub) {
  // Satisfies the hub's own gate, which would otherwise keep Open from showing it.
  Progress()
      .GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level3)
      .clearStageNum = 50;
  hub->ButtonOpenPortalNormalStageSelectView();  // no opener in this scene: the hub stays
  EXPECT_EQ(TakePopup(), "ComingSoonNotice");
  hub->SetOpener("PortalBossStage", [this] { boss->Open(); });
  hub->Open();
  hub->ButtonOpenPortalBossStageSelectView();
  EXPECT_FALSE(hub->IsActive());
  EXPECT_TRUE(boss->IsActive());
  // Closing the boss screen brings the hub back, although opening that screen had hidden it.
  boss->Close();
  EXPECT_TRUE(hub->IsActive());
}

TEST_F(PortalStageScreensTest, KeysCountDownAndFirstRewardsGoInOrder) {
  // This is a reference to the live record. Changes through it reach the screen's texts only on
  // the next refresh.
  auto& b = Progress().portalBossStageData();
  b.keyCount = 5;
  // One second less than four hours remains, which the label shows as 03:59:59.
  b.keyAddTime = ServerTime::UtcTime.AddSeconds(4 * 3600 - 1);
  // Three rewards are taken and three stages cleared, so the next reward is for stage 4 and cannot
  // be claimed yet.
  b.firstRewarded = 3;
  b.clearStageNum = 3;
  boss->Open();
  ui.scene.Tick(1.0f / 60);
  EXPECT_EQ(boss->keyCountText->text, "5/6");
  EXPECT_EQ(boss->keyAddTimeText->text, "03:59:59");
  EXPECT_EQ(boss->firstRewardStageText->text, "4 스테이지 클리어");
  EXPECT_EQ(boss->firstRewardStageText->color, colors->GetActiveGreenColor(false));
  boss->ButtonGetFirstReward();
  EXPECT_EQ(TakePopup(), "4 PortalHint-2");
  // The refused press pays nothing; it only names the stage still needed.
  EXPECT_EQ(Profile().GetMoney(MoneyType::Money2), BigDouble(0.0, 0));
  b.clearStageNum = 4;
  boss->RefreshView();
  EXPECT_EQ(boss->firstRewardStageText->color, colors->GetActiveGreenColor(true));
  boss->ButtonGetFirstReward();
  TakePopup();
  // The amount is looked up with 3, the number of rewards already taken before the claim, not with
  // the stage number 4.
  EXPECT_EQ(Profile().GetMoney(MoneyType::Money2),
            PortalStageFormulas::CalculatePortalBossFirstClearStageMoney2(BattleModeType::Boss, 3));
  EXPECT_EQ(boss->firstRewardStageText->text, "5 스테이지 클리어");
  // The start button reads the key count from the record at the press, so no refresh is needed.
  // Without a key the screen stays open and shows a hint.
  b.keyCount = 0;
  boss->ButtonBattleStart();
  EXPECT_EQ(TakePopup(), "StageHint-5");
  EXPECT_TRUE(boss->IsActive());
}

}  // namespace
}  // namespace bw
