// The boss rush screen: the Ruins gate, the rushes' texts and keys with their countdown, the
// start of each rush, the battle settings and subjugation of all keys.
#include <gtest/gtest.h>

#include "data/StageFormulas.h"
#include "rules/BossRushRewards.h"
#include "tests/ui/StageScreensTestSupport.h"
#include "ui/BossRushScreens.h"
#include "ui/BossRushView.h"

namespace bw {
namespace {

using Farcount::BigDouble;
constexpr int64_t Hour = 3600;

class BossRushViewTest : public ::testing::Test {
 protected:
  // Builds the screen in the scene's canvas and then runs the late start step by hand on each
  // component that has one. A build failure is thrown because gtest's ASSERT macros cannot be used
  // in a constructor.
  BossRushViewTest() {
    std::string error;
    if (!BuildBossRushScreen(s.ui.scene, s.canvas, [&](const std::string& e) { error = e; }))
      throw std::runtime_error(error);
    view = BossRushView::Inst();
    for (ILateStart* l : view->Object().GetComponentsInChildren<ILateStart>(true)) l->LateStart();
    // Keys due in an hour, so nothing regenerates unless a test says so.
    for (auto* r : {&Rush(BossRushType::Money2), &Rush(BossRushType::Money3)})
      r->keyAddTime = ServerTime::UtcTime.AddSeconds(Hour);
  }
  // Returns the live save record, so tests set up state by writing to it and see what the screen
  // changes.
  UserBattleDataBase::BossRushStageData& Rush(BossRushType t) {
    return s.Battle().bossRushStageData(t);
  }
  void PassRuinsGate() {
    s.Clear(AreaType::Ruins, BattleModeType::Normal, StageLevelType::Level1).clearStageNum = 50;
  }
  // Card numbers are one lower than the currency's: card 1 is Money2 and card 2 is Money3. The
  // buttons carry the card number as well, as in "ButtonBattleStart:2".
  std::string Card(int idx, const char* part) {
    return std::string("RootView/Panel/RushMoney") + (idx == 1 ? "2/" : "3/") + part;
  }
  std::string Text(int idx, const char* part) {
    return test::StageScene::TextAt(*view, Card(idx, part));
  }

  test::StageScene s;
  // Points at the instance the scene build creates; the fixture does not delete it.
  BossRushView* view = nullptr;
};

// The key ticker follows the view: it stays off when opening is refused, runs while the view is
// open and stops on closing. Each DismissAll returns the popups shown since the last one and
// clears them, so the next check starts empty.
TEST_F(BossRushViewTest, TheScreenOpensAfterFiftyRuinsStagesAndExplainsItselfUntilAFirstClear) {
  // One stage short of the gate, so this and the 50 set later test both sides of the limit.
  s.Clear(AreaType::Ruins, BattleModeType::Normal, StageLevelType::Level1).clearStageNum = 49;
  view->Open();
  EXPECT_FALSE(view->IsActive());
  EXPECT_FALSE(view->KeyTimerRunning());
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:BossRushHint-1"});
  PassRuinsGate();
  view->Open();
  EXPECT_TRUE(view->IsActive());
  EXPECT_TRUE(view->KeyTimerRunning());
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:BossRushHint-2"});
  view->Close();
  EXPECT_FALSE(view->KeyTimerRunning());
  // A clear in one of the two rushes is enough to end the explanation.
  Rush(BossRushType::Money2).clearStageNum = 1;
  view->Open();
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{});
}

TEST_F(BossRushViewTest, EachRushShowsItsBestStageRewardPerKeyAndKeys) {
  PassRuinsGate();
  Rush(BossRushType::Money2).clearStageNum = 7;
  Rush(BossRushType::Money3).clearStageNum = 25;
  // The bonus enters the expected Money2 reward through `s.stats`, so the screen has to apply the
  // same stats to match.
  s.stats[StatType::Money2Bonus] = 20.0;
  // One key of three, the next due 7 hours 59 minutes 3 seconds from now; a full stock.
  Rush(BossRushType::Money2).keyCount = 1;
  Rush(BossRushType::Money2).keyAddTime = ServerTime::UtcTime.AddSeconds(7 * Hour + 59 * 60 + 3);
  // With the stock full no key is on its way, so the countdown text below is empty.
  Rush(BossRushType::Money3).keyCount = 3;
  view->Open();
  s.DismissAll();
  EXPECT_EQ(Text(1, "HighStageNumText"), "최고 도달 단계 : 7/20");
  EXPECT_EQ(Text(2, "HighStageNumText"), "최고 도달 단계 : 25/25");
  EXPECT_EQ(Text(1, "RewardText"),
            rules::BossRushStagePayout(BossRushType::Money2, 7, s.stats).amount.ToDisplayText());
  EXPECT_EQ(Text(2, "RewardText"), "5.000a");
  EXPECT_EQ(Text(1, "KeyCountText"), "1/3");
  EXPECT_EQ(Text(1, "KeyAddTimeText"), "07:59:03");
  EXPECT_EQ(Text(2, "KeyCountText"), "3/3");
  EXPECT_EQ(Text(2, "KeyAddTimeText"), "");
  // The one-second ticker counts down and adds the key when it falls due.
  s.Advance(1.0);
  EXPECT_EQ(Text(1, "KeyAddTimeText"), "07:59:02");
  // The clock jumps straight to the due time without a tick, and the Advance after it ends one
  // second later. The next key counts from the due time, not from the tick that noticed it: 8
  // hours less 1 second is 07:59:59.
  ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(7 * Hour + 59 * 60 + 2);
  s.Advance(1.0);
  EXPECT_EQ(Text(1, "KeyCountText"), "2/3");
  EXPECT_EQ(Text(1, "KeyAddTimeText"), "07:59:59");
}

TEST_F(BossRushViewTest, StartingARushNeedsAKeyAndPassesItsModeAndStageOne) {
  PassRuinsGate();
  view->Open();
  s.DismissAll();
  // Without a key the start is refused with a hint, and no battle is recorded.
  Rush(BossRushType::Money3).keyCount = 0;
  test::StageScene::Click(*view, Card(2, "ButtonBattleStart:2"));
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-5"});
  EXPECT_TRUE(s.battles.empty());
  Rush(BossRushType::Money3).keyCount = 1;
  test::StageScene::Click(*view, Card(2, "ButtonBattleStart:2"));
  // The first start has already closed the view, yet this click still reaches its handler, so two
  // starts and two closings are counted. This rush uses the keys a new record begins with.
  test::StageScene::Click(*view, Card(1, "ButtonBattleStart:1"));
  using B = test::StartedBattle;
  // The rush is told apart by battle mode alone: Money3 starts as Boss and Money2 as Normal. Area,
  // level and stage are the same for both.
  const std::vector<B> expected = {{BattleSystemType::BossRush, BattleModeType::Boss,
                                    AreaType::Forest, StageLevelType::Level1, 1},
                                   {BattleSystemType::BossRush, BattleModeType::Normal,
                                    AreaType::Forest, StageLevelType::Level1, 1}};
  EXPECT_EQ(s.battles, expected);
  EXPECT_FALSE(view->IsActive());
  EXPECT_EQ(s.homeClosed, 2);
  EXPECT_EQ(Rush(BossRushType::Money3).keyCount, 1) << "the key is spent when the reward is taken";
}

// Each setting has to reach both the saved battle data and the button colours, so the two are
// checked together.
TEST_F(BossRushViewTest, TheBattleSettingsToggleThePotionAndPickTheSpeed) {
  PassRuinsGate();
  view->Open();
  s.DismissAll();
  EXPECT_FALSE(view->battleSettingPopup->ActiveSelf());
  view->ButtonShowBattleSetting();
  EXPECT_TRUE(view->battleSettingPopup->ActiveSelf());
  const ColorSystem& colors = *ColorSystem::Inst();
  auto color = [](engine::Ref<engine::Button>& b) { return ButtonImage(*b)->color; };
  EXPECT_EQ(color(view->autoPotionButton), colors.GetToggleButtonColorBlue(false));
  view->ButtonAutoPotion();
  // The argument picks the fast speed. The fast and normal buttons must then show opposite states,
  // which is why both colours are compared.
  view->ButtonAttackSpeed(true);
  EXPECT_TRUE(s.Battle().bRushAutoPotion);
  EXPECT_TRUE(s.Battle().bRushFastSpeed);
  EXPECT_EQ(color(view->autoPotionButton), colors.GetToggleButtonColorBlue(true));
  EXPECT_EQ(color(view->attackSpeedFastButton), colors.GetToggleButtonColorGreen(true));
  EXPECT_EQ(color(view->attackSpeedNormalButton), colors.GetToggleButtonColorGreen(false));
  // The same button closes the popup again.
  view->ButtonShowBattleSetting();
  EXPECT_FALSE(view->battleSettingPopup->ActiveSelf());
}

TEST_F(BossRushViewTest, SubjugationSpendsEveryKeyOfOneRushAndShowsTheResult) {
  PassRuinsGate();
  view->Open();
  s.DismissAll();
  // Nothing has been cleared in this rush, so there is no stage to base a reward on, and the hint
  // differs from the one for missing keys.
  test::StageScene::Click(*view, Card(1, "ButtonSubjugationViewTypeSelectAll:1"));
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:InvasionHint-3"});
  // Now a stage is cleared but no key is left, which leads to the other refusal.
  Rush(BossRushType::Money3).clearStageNum = 10;
  Rush(BossRushType::Money3).keyCount = 0;
  test::StageScene::Click(*view, Card(2, "ButtonSubjugationViewTypeSelectAll:2"));
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-5"});
  EXPECT_TRUE(s.results.empty());

  Rush(BossRushType::Money3).keyCount = 3;  // a full stock: the key clock restarts
  Rush(BossRushType::Money2).keyCount = 2;
  // Read before the click, so the payment can be checked as a difference from the starting
  // balance.
  const BigDouble before = s.Profile().GetMoney(MoneyType::Money3);
  test::StageScene::Click(*view, Card(2, "ButtonSubjugationViewTypeSelectAll:2"));
  // Each key's reward is tripled and rounded up by itself, then the three are added. Rounding the
  // sum could give less: a payout of 1.5 makes 5 per key and 15 in all, while rounding 13.5 once
  // gives 14.
  const BigDouble one = BigDouble::Ceiling(
      rules::BossRushStagePayout(BossRushType::Money3, 10, s.stats).amount * BigDouble(3.0));
  // Must stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(s.results.size(), 1u);
  EXPECT_EQ(s.results[0], (rules::Rewards{{MoneyType::Money3, (one + one + one)}}));
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money3), before + (one + one + one));
  EXPECT_EQ(Rush(BossRushType::Money3).keyCount, 0);
  // The fixture had set the next key an hour ahead. Spending from a full stock replaces that with
  // a whole interval of 8 hours from now.
  EXPECT_EQ(Rush(BossRushType::Money3).keyAddTime, ServerTime::UtcTime.AddSeconds(8 * Hour));
  EXPECT_EQ(Rush(BossRushType::Money2).keyCount, 2) << "the other rush keeps its keys";
  EXPECT_EQ(Text(2, "KeyCountText"), "0/3");
  EXPECT_EQ(Text(2, "KeyAddTimeText"), "08:00:00");
}

}  // namespace
}  // namespace bw
