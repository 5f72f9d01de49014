// The achievement, daily reward and shop screens through their real layouts over fresh
// records: what the rows and buttons show, the claims, the marks of the home screen, the
// daily countdown on the server clock and the VIP tab's popups.
#include <gtest/gtest.h>

#include <string>

#include "core/ServerTime.h"
#include "engine/anim/Animator.h"
#include "rules/DailyReward.h"
#include "tests/ui/HomeTestSupport.h"
#include "ui/AchievementView.h"
#include "ui/DailyRewardView.h"
#include "ui/RewardScreens.h"
#include "ui/ShopVIPView.h"
#include "ui/ShopView.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using Farcount::BigDouble;
using test::HomeScene;
using Seen = std::vector<std::string>;

constexpr int64_t Day = 86400;
// Twenty thousand whole days plus twelve hours is exactly noon UTC, so the daily countdown starts
// at 12:00:00.
const DateTime Noon = DateTime::FromUnixSeconds(20000 * Day + 12 * 3600);

// The scene member is declared first because its callback builds the reward screens. The
// references after it are taken from the screens' Inst() and need those screens to exist.
class RewardScreensTest : public ::testing::Test {
 protected:
  // Each test may move the global server clock, so it is put back to noon before every one.
  void SetUp() override { ServerTime::UtcTime = Noon; }

  HomeScene s{[](HomeScene& h) { ASSERT_TRUE(BuildRewardScreens(h.ui.scene, h.canvas, {})); }};
  AchievementView& achievement = *AchievementView::Inst();
  DailyRewardView& daily = *DailyRewardView::Inst();
  ShopView& shop = *ShopView::Inst();
  ShopVIPView& vip = *ShopVIPView::Inst();
  const ColorSystem& colors = *ColorSystem::Inst();

  engine::GameObject* Row(int n) { return RowAt(achievement.achievementRootTrans.Get(), n); }
  std::string RowText(int n, const char* part) {
    auto* t = PartAt<engine::Text>(Row(n), part);
    return t ? GetText(*t) : "<none>";
  }
  engine::Color ButtonColor(int n) {
    return PartAt<engine::Image>(Row(n), "ButtonReward:" + std::to_string(n))->color;
  }
  // Clears the Desert up to the opening stage named by the rule itself, so tests that only need
  // the screen open do not repeat the number.
  void OpenDesert() {
    s.Clear(AreaType::Desert, StageLevelType::Level1, rules::Daily_Reward_Open_Stage);
  }
  // Moves the server clock first and ticks the scene afterwards, so the countdown sees the new
  // time in that same frame.
  void Advance(double seconds) {
    ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(seconds);
    s.ui.scene.Tick(static_cast<float>(seconds));
  }
};

TEST_F(RewardScreensTest, AClaimPaysMovesTheRowOnAndPlaysTheMoneyEffect) {
  // Three claims are done and 10 points are held. The claim spends 7 of them, leaving 3 towards
  // the next goal of 11, so the row moves to Lv.4 and its button goes dim.
  auto& bosses = s.Profile().GetAchievementData(AchievementType::KillBossCount);
  bosses.completeCount = BigDouble(3.0);
  bosses.point = BigDouble(10.0);
  achievement.Open();
  EXPECT_EQ(RowText(3, "Name"), "KillBossCount");
  EXPECT_EQ(RowText(3, "Level"), "Lv.3");
  EXPECT_EQ(RowText(3, "ButtonReward:3/Reward"), BigDouble(820.0).ToDisplayText());
  EXPECT_EQ(ButtonColor(3), colors.GetActiveColorLightBlue(true));
  // Row 2 serves as the contrast: it has nothing to claim and stays dim.
  EXPECT_EQ(ButtonColor(2), colors.GetActiveColorLightBlue(false));
  engine::GameObject* effect = Row(3)->Find("ButtonReward:3/Effect");
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->ActiveSelf());

  achievement.ButtonReward(3);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), BigDouble(820.0));
  EXPECT_EQ(RowText(3, "Level"), "Lv.4");
  EXPECT_EQ(RowText(3, "Progress"),
            BigDouble(3.0).ToDisplayText() + "/" + BigDouble(11.0).ToDisplayText());
  EXPECT_EQ(ButtonColor(3), colors.GetActiveColorLightBlue(false));
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_TRUE(effect->GetComponent<engine::Animator>()->IsPlaying("MoneyEffect"));

  achievement.ButtonReward(3);  // 3 of 11: nothing
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), BigDouble(820.0));
  EXPECT_EQ(s.DismissAll(), Seen{});
}

// Eighteen claims are this row's last level. The 40 points left over do not light the button
// again, and the bar stays full.
TEST_F(RewardScreensTest, AMaxedRowShowsMax) {
  auto& sets = s.Profile().GetAchievementData(AchievementType::EquipmentSetCompleteCount);
  sets.completeCount = BigDouble(18.0);
  sets.point = BigDouble(40.0);
  achievement.Open();
  EXPECT_EQ(RowText(6, "Progress"), "MAX");
  EXPECT_EQ(RowText(6, "ButtonReward:6/Reward"), "MAX");
  EXPECT_EQ(RowText(6, "Level"), "Lv.18");
  EXPECT_FLOAT_EQ(PartAt<engine::Image>(Row(6), "BarBack/Bar")->fillAmount, 1.0f);
  EXPECT_EQ(ButtonColor(6), colors.GetActiveColorLightBlue(false));
}

TEST_F(RewardScreensTest, OpeningAndClosingTheAchievementsClearsTheHomeMark) {
  s.home->ShowAchievementMark();
  ASSERT_TRUE(s.home->IsAchievementMarkShown());
  achievement.Open();
  EXPECT_FALSE(s.home->IsAchievementMarkShown());
  // The mark is set again while the screen is open, as Close has to clear it too and not only
  // Open.
  s.home->ShowAchievementMark();
  achievement.Close();
  EXPECT_FALSE(s.home->IsAchievementMarkShown());
  EXPECT_FALSE(achievement.IsActive());
}

TEST_F(RewardScreensTest, TheDailyRewardStaysShutUntilFiftyDesertStages) {
  // One stage short of the gate: the screen stays hidden, a hint explains it and no countdown is
  // started.
  s.Clear(AreaType::Desert, StageLevelType::Level1, 49);
  daily.Open();
  EXPECT_FALSE(daily.IsActive());
  EXPECT_EQ(s.DismissAll(), Seen{"text:DailyRewardHint-1"});
  EXPECT_FALSE(daily.IsCountingDown());
}

// With no choice made, all five rewards are on offer, so each button is bright and the time label
// holds the notice instead of a countdown. Opening the screen also removes the home mark.
TEST_F(RewardScreensTest, ANeverClaimedSaveOpensWithTheNoticeAndFiveBrightButtons) {
  OpenDesert();
  s.home->SetDailyMark(true);
  daily.Open();
  ASSERT_TRUE(daily.IsActive());
  EXPECT_EQ(GetText(*daily.timeText), "보상은 한 가지만 받을 수 있습니다.");
  ASSERT_EQ(daily.buttonImages.size(), 5u);
  for (const auto& image : daily.buttonImages)
    EXPECT_EQ(image->color, colors.GetActiveColorLightBlue(true));
  EXPECT_FALSE(s.home->IsDailyMarkShown());
}

TEST_F(RewardScreensTest, AChoiceRefillsDimsTheButtonsAndCountsDownToTheNextDay) {
  OpenDesert();
  // The keys are emptied first, so the 8 found after the claim can only come from the refill.
  s.Battle().devildomInvasionStageData().keyCount = 0;
  daily.Open();
  daily.ButtonReward(2);
  EXPECT_EQ(s.DismissAll(), Seen{"text:열쇠 시간이 초기화되었습니다."});
  EXPECT_EQ(s.Battle().devildomInvasionStageData().keyCount, 8);
  EXPECT_EQ(s.Profile().selectDailyRewardNum, 2);
  // One choice uses up the day, so all the buttons go dim and not just the chosen one.
  for (const auto& image : daily.buttonImages)
    EXPECT_EQ(image->color, colors.GetActiveColorLightBlue(false));
  EXPECT_EQ(GetText(*daily.timeText), "남은 시간 : 12:00:00 (UTC)");
  EXPECT_TRUE(daily.IsCountingDown());

  daily.ButtonReward(3);  // the same day: nothing
  EXPECT_EQ(s.DismissAll(), Seen{});
  EXPECT_EQ(s.Profile().selectDailyRewardNum, 2);

  // The mark is worked out again on request, and it stays off while today's reward is taken.
  daily.CheckAllowRewarding();
  EXPECT_FALSE(s.home->IsDailyMarkShown());
  Advance(1.0);
  EXPECT_EQ(GetText(*daily.timeText), "남은 시간 : 11:59:59 (UTC)");
  // After the first second 11:59:59 is left, so twelve more hours land one second past midnight.
  // The new day resets the choice to 0, ends the countdown and lets the home mark return.
  Advance(12 * 3600.0);  // the clock jumps past midnight (a fresh server time)
  Advance(1.0);
  EXPECT_EQ(GetText(*daily.timeText), "보상은 한 가지만 받을 수 있습니다.");
  EXPECT_EQ(s.Profile().selectDailyRewardNum, 0);
  EXPECT_FALSE(daily.IsCountingDown());
  daily.CheckAllowRewarding();
  EXPECT_TRUE(s.home->IsDailyMarkShown());
}

TEST_F(RewardScreensTest, ClosingTheDailyRewardStopsTheCountdown) {
  OpenDesert();
  daily.Open();
  daily.ButtonReward(1);
  s.DismissAll();
  ASSERT_TRUE(daily.IsCountingDown());
  daily.Close();
  EXPECT_FALSE(daily.IsCountingDown());
  const std::string shown = GetText(*daily.timeText);
  // Two seconds pass with the screen closed. An unchanged text proves that nothing still updates
  // the label, beyond what the flag says.
  Advance(2.0);
  EXPECT_EQ(GetText(*daily.timeText), shown);
}

// The VIP tab follows the shop when it opens and closes. Dismissing the caption lasts only until
// the shop is opened again.
TEST_F(RewardScreensTest, TheShopShowsTheVipTabAndItsCaption) {
  shop.Open();
  EXPECT_TRUE(shop.captionPopup->ActiveSelf());
  EXPECT_TRUE(vip.IsActive());
  shop.ButtonCaptionClose();
  EXPECT_FALSE(shop.captionPopup->ActiveSelf());
  shop.Close();
  EXPECT_FALSE(vip.IsActive());
  shop.Open();
  EXPECT_TRUE(shop.captionPopup->ActiveSelf()) << "shown on every opening";
  EXPECT_TRUE(vip.IsActive());
}

TEST_F(RewardScreensTest, VipClaimsShowTheRewardOrTheRefusal) {
  // Each vip1 claim costs 12 points: 25 becomes 13, then 1, which leaves level 2. The bar is
  // already capped at full for 25 of 12.
  s.Profile().vip1Exp = 25;
  s.Profile().vip2Exp = 11;
  shop.Open();
  EXPECT_EQ(GetText(*vip.vip1ProgressText), "25/12");
  EXPECT_FLOAT_EQ(vip.vip1BarImage->fillAmount, 1.0f);
  vip.ButtonGetReward(1);
  vip.ButtonGetReward(1);
  vip.ButtonGetReward(2);
  // The three presses queue their popups, so they are read back together. The rewards triple from
  // 10 to 30 million and the next is 90, and the money gained is the 40 million claimed.
  EXPECT_EQ(s.DismissAll(), (Seen{"item:VIP +" + BigDouble(10000000.0).ToDisplayText(),
                                  "item:VIP +" + BigDouble(30000000.0).ToDisplayText(),
                                  "text:VIP 포인트가 부족합니다."}));
  EXPECT_EQ(GetText(*vip.vip1LevelText), "Lv.2");
  EXPECT_EQ(GetText(*vip.vip1ProgressText), "1/12");
  EXPECT_EQ(GetText(*vip.vip1RewardText), BigDouble(90000000.0).ToDisplayText());
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), BigDouble(40000000.0));
  // The refused vip2 claim, with 11 points, takes nothing away.
  EXPECT_EQ(s.Profile().vip2Exp, 11);
}

}  // namespace
}  // namespace bw
