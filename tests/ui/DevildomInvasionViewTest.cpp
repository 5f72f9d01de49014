// The invasion entry screen on a headless scene: the gate and the explanation, the chooser,
// the texts, keys with their countdown, the battle settings, starts and subjugation.
#include <gtest/gtest.h>

#include "data/DevildomFormulas.h"
#include "tests/support/Shorthand.h"
#include "tests/ui/StageScreensTestSupport.h"
#include "ui/DevildomInvasionView.h"
#include "ui/InvasionScreens.h"

namespace bw {
namespace {

using Farcount::BigDouble;
using test::Minute;
// Prefix for the paths in Text, Click and the direct lookups, so the tests name widgets relative
// to the panel.
const std::string P = "RootView/Panel/";

// Builds the invasion screens on a stage scene for each test and reads or writes the live stage
// data through D(). Tests set that data first, open the view, press buttons by path, then compare
// label texts, queued popups and recorded battles.
class DevildomInvasionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildInvasionScreens(s.ui.scene, s.canvas));
    view = DevildomInvasionView::Inst();
    ASSERT_NE(view, nullptr);
    // LateStart is run by hand here, before a test opens the view.
    for (ILateStart* l : view->Object().GetComponentsInChildren<ILateStart>(true)) l->LateStart();
    // 50 cleared Mine stages is the lowest count that passes the entry gate. Tests other than the
    // gate test rely on this to get in.
    s.Clear(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1).clearStageNum = 50;
  }
  // Returns a reference, so a write through it changes the data the view works from.
  UserBattleDataBase::DevildomInvasionStageData& D() {
    return s.Battle().devildomInvasionStageData();
  }
  std::string Text(const std::string& path) { return test::StageScene::TextAt(*view, P + path); }
  void Click(const std::string& path) { test::StageScene::Click(*view, P + path); }
  /// Opens past the one-time explanation.
  void OpenCleared(int64_t cleared) {
    // The count must be set before Open, which decides by it whether to queue the explanation.
    // Draining the popups afterwards keeps that explanation out of later DismissAll comparisons.
    D().clearStageNum = cleared;
    view->Open();
    s.DismissAll();
  }

  test::StageScene s;
  DevildomInvasionView* view = nullptr;
};

TEST_F(DevildomInvasionViewTest, TheMineGateAndTheExplanationUntilTheFirstClear) {
  // One stage short of the gate: 49 is refused with a hint and the view stays shut, while 50 lets
  // it open.
  s.Clear(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1).clearStageNum = 49;
  view->Open();
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:InvasionHint-6"});
  EXPECT_FALSE(view->IsActive());
  s.Clear(AreaType::Mine, BattleModeType::Normal, StageLevelType::Level1).clearStageNum = 50;
  // Two rounds show that having seen the explanation once does not silence it. With no invasion
  // stage cleared, the second opening queues the same text again.
  for (int i = 0; i < 2; ++i) {
    view->Open();
    EXPECT_TRUE(view->IsActive());
    EXPECT_TRUE(view->KeyTimerRunning());
    EXPECT_EQ(view->maxKeyCount, 8);
    EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:InvasionHint-2"});
    view->Close();
    // The countdown belongs to the open view, so closing must stop it.
    EXPECT_FALSE(view->KeyTimerRunning());
  }
  OpenCleared(1);
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{});
}

TEST_F(DevildomInvasionViewTest, TheChooserKeepsItsBounds) {
  struct Case {
    const char* name;
    int64_t cleared;
    const char* presses;  // L or R
    const char* shown;
  };
  // With 3 cleared the upper bound is 4, so five presses right give 2, 3, 4, 4, 4. From 1, RRLLLLL
  // gives 2, 3, 2, 1 and then stays at 1. With nothing cleared both bounds are 1, so no press
  // moves it.
  const Case cases[] = {
      {"nothing cleared: fixed at 1", 0, "RRL", "1"},
      {"up to best + 1", 3, "RRRRR", "4"},
      {"down to 1", 3, "RRLLLLL", "1"},
  };
  for (const Case& c : cases) {
    // The selection lives in the stage data and outlasts Close, so each case has to start it from
    // 1 again.
    D().selectStageNum = 1;
    OpenCleared(c.cleared);
    for (const char* p = c.presses; *p != '\0'; ++p)
      Click(*p == 'L' ? "NormalCard/ButtonLeft" : "NormalCard/ButtonRight");
    EXPECT_EQ(Text("NormalCard/StageNumText"), c.shown) << c.name;
    view->Close();
  }
}

TEST_F(DevildomInvasionViewTest, TheTexts) {
  // The selected stage (4) and the best stage (5) differ on purpose: the best-stage label must
  // read 5, not the selection.
  D().selectStageNum = 4;
  D().GetBossData(2).clearCount = 3;
  OpenCleared(5);
  EXPECT_EQ(Text("NormalCard/HighStageText"), "최고 도달 단계 : 5");
  EXPECT_EQ(Text("NormalCard/StageLevelText"), "Lv.165");
  EXPECT_EQ(Text("NormalCard/MPowerText"), "MagicPowerPer3 +60%");
  // The number after the dash is that boss's clear count: 3 for boss 2 as set above, 0 for boss 1,
  // which was left alone.
  EXPECT_EQ(Text("BossCard/ButtonBossStageSelect:2/Title"), "Invasion Boss 2 - 3\n(Lv.425)");
  EXPECT_EQ(Text("BossCard/ButtonBossStageSelect:1/Title"), "Invasion Boss 1 - 0\n(Lv.175)");
  // Boss 2 beaten three times: 25 x 2 + 75 x 2.
  EXPECT_EQ(Text("BossCard/BossMPowerText"), "MagicPowerPer3 +200%");
}

TEST_F(DevildomInvasionViewTest, KeysAndTheirCountdown) {
  D().keyCount = 7;
  // Two minutes and three seconds ahead, which the label shows as 02:03.
  D().keyAddTime = ServerTime::UtcTime.AddSeconds(2 * Minute + 3);
  OpenCleared(1);
  EXPECT_EQ(Text("NormalCard/KeyText"), "7/8");
  EXPECT_EQ(Text("NormalCard/KeyTimeText"), "02:03");
  s.Advance(1.0);
  EXPECT_EQ(Text("NormalCard/KeyTimeText"), "02:02");
  // One second has gone, so 122 remain and this step uses them up exactly. The key must arrive at
  // the due moment, not after it. The stock is then full at 8, and a full stock shows no
  // countdown.
  s.Advance(2 * Minute + 2);
  EXPECT_EQ(D().keyCount, 8);
  EXPECT_EQ(Text("NormalCard/KeyText"), "8/8");
  EXPECT_EQ(Text("NormalCard/KeyTimeText"), "");
}

TEST_F(DevildomInvasionViewTest, StartsNeedAKeyForStagesAndNoneForBosses) {
  D().keyCount = 0;
  // The next key is ten minutes off, so the recharge cannot add one and hide the refusal.
  D().keyAddTime = ServerTime::UtcTime.AddSeconds(10 * Minute);
  D().selectStageNum = 3;
  OpenCleared(4);
  // With no key the stage start ends in a hint, and no battle is recorded.
  Click("NormalCard/ButtonNormalBattleStart");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-5"});
  EXPECT_TRUE(s.battles.empty());
  // The stock is still 0 here, so this start proves that boss battles ask for no key.
  Click("BossCard/ButtonBossStageSelect:3");
  ASSERT_EQ(s.battles.size(), 1u);
  EXPECT_EQ(s.battles[0],
            (test::StartedBattle{BattleSystemType::DevildomInvasion, BattleModeType::Boss,
                                 AreaType::Forest, StageLevelType::Level1, 3}));
  EXPECT_FALSE(view->IsActive());
  // Starting the boss battle closed the view, so it has to be opened again for the stage start.
  D().keyCount = 1;
  OpenCleared(4);
  Click("NormalCard/ButtonNormalBattleStart");
  ASSERT_EQ(s.battles.size(), 2u);
  EXPECT_EQ(s.battles[1],
            (test::StartedBattle{BattleSystemType::DevildomInvasion, BattleModeType::Normal,
                                 AreaType::Forest, StageLevelType::Level1, 3}));
  EXPECT_EQ(D().keyCount, 1);  // the key is spent when the stage is won
  // One for each of the two battles started; the refused start does not add to it.
  EXPECT_EQ(s.homeClosed, 2);
}

TEST_F(DevildomInvasionViewTest, SubjugationOfOneOrAllKeys) {
  struct Case {
    const char* button;
    int32_t keysAfter;
    double kills;
    size_t stages;
  };
  // Button 1 spends one key and button 2 spends the whole stock. One stage is worth 42 kills, so
  // five keys give 5 x 42 = 210 and leave 0 keys.
  const Case cases[] = {
      {"ButtonSubjugationViewTypeSelectAll:1", 4, 42, 1},
      {"ButtonSubjugationViewTypeSelectAll:2", 0, 210, 5},
  };
  for (const Case& c : cases) {
    s.results.clear();
    // The kill count would otherwise carry over from the first case, and the second would read 252
    // instead of 210.
    s.Profile().GetAchievementData(AchievementType::KillMonsterCount).point = BigDouble(0.0, 0);
    D().keyCount = 5;
    D().keyAddTime = ServerTime::UtcTime.AddSeconds(10 * Minute);
    OpenCleared(6);
    const BigDouble before = s.Profile().GetMoney(MoneyType::Money1);
    Click(c.button);
    EXPECT_EQ(D().keyCount, c.keysAfter) << c.button;
    EXPECT_EQ(s.Profile().GetAchievementData(AchievementType::KillMonsterCount).point,
              BigDouble(c.kills))
        << c.button;
    ASSERT_EQ(s.results.size(), 1u) << c.button;
    // The expected pay for one run of stage 6, the best cleared: the formula's amount times 3,
    // rounded up. The rounding is done per stage, before multiplying by the number of stages.
    const BigDouble one =
        BigDouble::Ceiling(DevildomFormulas::CalculateDevildomStageMoney1(
                               BattleSystemType::DevildomInvasion, BattleModeType::Normal, 6, 0) *
                           BigDouble(3.0));
    // Dividing by the pay for one stage gives the number of stages paid, 1 or 5. The tolerance
    // absorbs floating-point error in the division.
    EXPECT_NEAR(s.results[0].at(MoneyType::Money1).ToDouble() / one.ToDouble(),
                static_cast<double>(c.stages), 1e-9)
        << c.button;
    EXPECT_GT(s.Profile().GetMoney(MoneyType::Money1), before) << c.button;
    EXPECT_EQ(Text("NormalCard/KeyText"), std::to_string(c.keysAfter) + "/8") << c.button;
    view->Close();
  }
}

TEST_F(DevildomInvasionViewTest, SubjugationAtAFullStockMovesTheNextKeyAndRefusals) {
  D().keyCount = 8;
  // A full stock can carry a due time that has already passed. Spending a key from it must set a
  // new time, 30 minutes from now; if the old one stayed, the replacement key would be due at
  // once.
  D().keyAddTime = ServerTime::UtcTime.AddSeconds(-4 * Minute);
  OpenCleared(2);
  Click("ButtonSubjugationViewTypeSelectAll:1");
  EXPECT_EQ(D().keyCount, 7);
  EXPECT_EQ(D().keyAddTime, ServerTime::UtcTime.AddSeconds(30 * Minute));
  EXPECT_EQ(Text("NormalCard/KeyTimeText"), "30:00");
  D().keyCount = 0;
  Click("ButtonSubjugationViewTypeSelectAll:2");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-5"});
  view->Close();
  // Now there are keys but no cleared stage. The refusal must give its own hint and leave the 3
  // keys unspent.
  D().keyCount = 3;
  D().clearStageNum = 0;
  view->Open();
  // With nothing cleared, opening queues the explanation; it is removed so that the next check
  // sees the refusal alone.
  s.DismissAll();
  Click("ButtonSubjugationViewTypeSelectAll:2");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:InvasionHint-3"});
  EXPECT_EQ(D().keyCount, 3);
}

TEST_F(DevildomInvasionViewTest, BattleSettingsRankingAndInfo) {
  OpenCleared(1);
  EXPECT_FALSE(test::StageScene::ShownAt(*view, P + "BattleSetting"));
  Click("ButtonShowBattleSetting");
  ASSERT_TRUE(test::StageScene::ShownAt(*view, P + "BattleSetting"));
  // The starting value is read rather than assumed, so the check is that the press flips it.
  const bool potion = s.Profile().autoManaPotionDevildom;
  Click("BattleSetting/ButtonAutoPotion");
  EXPECT_EQ(s.Profile().autoManaPotionDevildom, !potion);
  // Speed button 1 turns the fast setting on and button 0 turns it off. They act as a pair, so the
  // colour checks below expect one lit and the other unlit.
  Click("BattleSetting/ButtonAttackSpeed:1");
  EXPECT_TRUE(s.Profile().autoAttackFastDevildom);
  const ColorSystem& colors = *ColorSystem::Inst();
  auto color = [&](const std::string& path) {
    return ButtonImage(*FindBelow<engine::Button>(view->Object(), P + path))->color;
  };
  EXPECT_EQ(color("BattleSetting/ButtonAttackSpeed:1"), colors.GetToggleButtonColorGreen(true));
  EXPECT_EQ(color("BattleSetting/ButtonAttackSpeed:0"), colors.GetToggleButtonColorGreen(false));
  Click("BattleSetting/ButtonAttackSpeed:0");
  EXPECT_FALSE(s.Profile().autoAttackFastDevildom);
  Click("ButtonShowBattleSetting");
  EXPECT_FALSE(test::StageScene::ShownAt(*view, P + "BattleSetting"));
  // Both presses queue a popup, and the list below checks them in press order. The info button
  // repeats the text shown on opening before the first clear.
  Click("ButtonShowRank");
  Click("ButtonInfo");
  EXPECT_EQ(s.DismissAll(),
            (std::vector<std::string>{"text:InvasionRankNotice", "text:InvasionHint-2"}));
}

}  // namespace
}  // namespace bw
