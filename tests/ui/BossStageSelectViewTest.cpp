/*
 * Drives the boss selection screen of a test scene and checks saved data, popups and row texts
 * against each other. A test usually writes a beaten boss with its keys and due time into the
 * save, opens the screen so that it picks them up, then clicks or advances the clock. Due times
 * are set relative to the server clock, so no result depends on real time. Keys come back every 30
 * minutes up to a cap of 4 plus a stat bonus, and spending from a full stock restarts that clock.
 * The last test checks the countdown format without a scene.
 */
#include <gtest/gtest.h>

#include "data/StageFormulas.h"
#include "tests/support/Shorthand.h"
#include "tests/ui/StageScreensTestSupport.h"

namespace bw {
namespace {

using Farcount::BigDouble;
using test::F;
using test::L1;
using test::L2;
using test::M;
using test::Minute;

class BossStageSelectViewTest : public ::testing::Test {
 protected:
  /// Boss n of (area, level) beaten, holding `keys` keys, the next key due `dueIn` seconds from
  /// now.
  UserBattleDataBase::ClearStageData::BossClearData& Beaten(AreaType a, StageLevelType l, int64_t n,
                                                            int keys, int64_t dueIn = 30 * Minute) {
    // The record returned is the live one in the save, so tests can watch the screen change it. A
    // negative `dueIn` puts the due time in the past. Calling this again for the same boss
    // overwrites its keys and due time, which the tests that loop over cases rely on.
    auto& clear = s.Clear(a, BattleModeType::Boss, l);
    clear.SetFirstClearStage(n);
    auto& d = clear.GetBossClearData(n);
    d.keyCount = keys;
    d.keyAddTime = ServerTime::UtcTime.AddSeconds(static_cast<double>(dueIn));
    return d;
  }
  // Rows are numbered from 1, like the bosses themselves.
  std::string Row(int n, const char* part) {
    return "RootView/Panel/StageLevelBack/Rows/Boss" + std::to_string(n) + "/" + part;
  }
  std::string KeyText(int n) { return test::StageScene::TextAt(*s.boss, Row(n, "KeyText")); }
  std::string KeyTime(int n) { return test::StageScene::TextAt(*s.boss, Row(n, "KeyTimeText")); }

  test::StageScene s;
};

TEST_F(BossStageSelectViewTest, RowsShowTitleLevelAndFirstClearAmount) {
  s.boss->Open(M);
  // The level is switched after opening, so the row texts must follow the selection.
  s.boss->ButtonLevelSelect(2);
  EXPECT_EQ(test::StageScene::TextAt(*s.boss, Row(3, "BossButton/Title")), "Mine Boss 3\n(Lv.413)");
  EXPECT_FALSE(test::StageScene::ShownAt(*s.boss, Row(3, "FirstRewardButton")));
  EXPECT_EQ(s.boss->GetMaxBossKeyCount(M), 4);
  EXPECT_EQ(KeyText(1), "2/4");  // an unbeaten boss shows its starting keys and no countdown
  EXPECT_EQ(KeyTime(1), "");
}

// The refusals run in order through a boss not yet open, a boss without keys and numbers with no
// boss behind them. Only then does a valid start close the screens.
TEST_F(BossStageSelectViewTest, EntryRefusalsAndAStartThatSpendsNoKey) {
  s.boss->Open(F);
  s.boss->ButtonStageSelect(2);  // boss 1 not beaten yet
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-1"});
  Beaten(F, L1, 1, 0);
  // The screen is already open when the save is changed, so it has to be told to read the keys
  // again.
  s.boss->RefreshKeyTime();
  test::StageScene::Click(*s.boss, Row(1, "BossButton"));
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-5"});
  // Numbers on either side of the valid range are ignored without a popup, and the screen stays
  // open.
  for (int64_t n : {0, 4}) s.boss->ButtonStageSelect(n);
  EXPECT_EQ(s.Showing(), "hidden");
  EXPECT_TRUE(s.battles.empty());
  EXPECT_TRUE(s.boss->IsActive());
  test::StageScene::Click(*s.boss, Row(2, "BossButton"));  // boss 2 is open once boss 1 is beaten
  ASSERT_EQ(s.battles.size(), 1u);
  EXPECT_EQ(s.battles[0],
            (test::StartedBattle{BattleSystemType::Adventure, BattleModeType::Boss, F, L1, 2}));
  // Still the two starting keys: starting a fight does not take one.
  EXPECT_EQ(s.BossData(F, L1, 2).keyCount, 2);
  EXPECT_FALSE(s.boss->IsActive());
  EXPECT_FALSE(s.area->IsActive());
  EXPECT_FALSE(s.boss->KeyTimerRunning());
  EXPECT_EQ(s.homeClosed, 1);
}

TEST_F(BossStageSelectViewTest, KeysRegenerateAcrossALongAbsenceUpToTheCap) {
  // 1 key, the next due 95 minutes ago, cap 4: three keys are due, the due time moves three
  // intervals and stays 5 minutes in the past.
  auto& d = Beaten(F, L1, 1, 1, -95 * Minute);
  // Copied before opening, because `d` refers to the live record and its time is about to move.
  const DateTime due = d.keyAddTime;
  // Four due times, 181, 151, 121 and 91 minutes ago, take this boss from 0 to the cap.
  auto& other = Beaten(M, L2, 1, 0, -181 * Minute);  // another area and level regenerate too
  s.boss->Open(F);
  EXPECT_EQ(d.keyCount, 4);
  EXPECT_EQ(d.keyAddTime, due.AddSeconds(90 * Minute));
  EXPECT_EQ(KeyText(1), "4/4");
  EXPECT_EQ(KeyTime(1), "");
  EXPECT_EQ(other.keyCount, 4);
  // A tick at the cap must change neither the count nor the due time, even though that time has
  // passed.
  s.Advance(1.0);
  EXPECT_EQ(d.keyCount, 4);
  EXPECT_EQ(d.keyAddTime, due.AddSeconds(90 * Minute));
  // Bosses not yet beaten keep their starting keys.
  EXPECT_EQ(s.BossData(F, L1, 2).keyCount, 2);
}

TEST_F(BossStageSelectViewTest, CountdownTicksEverySecondAndTheNextKeyCountsFromTheDueTime) {
  // 425 seconds, shown as "7:5": the seconds are not padded.
  auto& d = Beaten(F, L1, 1, 1, 7 * Minute + 5);
  const DateTime due = d.keyAddTime;
  s.boss->Open(F);
  EXPECT_TRUE(s.boss->KeyTimerRunning());
  EXPECT_EQ(KeyTime(1), "7:5");
  EXPECT_EQ(KeyText(1), "1/4");
  s.Advance(1.0);
  EXPECT_EQ(KeyTime(1), "7:4");
  // 424 seconds were left, so 427 more end 3 seconds late. The new due time is 30 minutes after
  // the old one, and 1800 - 3 = 1797 seconds read as 29:57.
  s.Advance(7 * Minute + 7);  // 3 seconds past the due time
  EXPECT_EQ(d.keyCount, 2);
  EXPECT_EQ(d.keyAddTime, due.AddSeconds(30 * Minute));
  EXPECT_EQ(KeyTime(1), "29:57");
  EXPECT_EQ(KeyText(1), "2/4");
  // Closing stops the ticker: the clock moves on, the texts stay.
  s.boss->Close();
  EXPECT_FALSE(s.boss->KeyTimerRunning());
  // An hour would bring two more keys with the ticker running, so an unchanged count shows that it
  // has stopped.
  s.Advance(60 * Minute);
  EXPECT_EQ(d.keyCount, 2);
  EXPECT_EQ(KeyTime(1), "29:57");
}

TEST_F(BossStageSelectViewTest, CapGrowsWithTheAreasBossKeyStat) {
  // The whole part of 2.9 is added to the base: 4 + 2 = 6. The stat is for Mine only, so Forest
  // keeps 4.
  s.stats[StatType::MineBossKey] = BigDouble(2.9);  // whole part only
  // 300 minutes overdue is enough to fill either stock, so the final counts show the caps and not
  // the time away.
  Beaten(M, L1, 1, 0, -10 * 30 * Minute);
  Beaten(F, L1, 1, 0, -10 * 30 * Minute);
  s.boss->Open(M);
  EXPECT_EQ(s.boss->GetMaxBossKeyCount(M), 6);
  EXPECT_EQ(s.boss->GetMaxBossKeyCount(F), 4);
  EXPECT_EQ(KeyText(1), "6/6");
  // Regeneration uses each boss's own area for the cap, not the area the screen was opened for.
  EXPECT_EQ(s.BossData(F, L1, 1).keyCount, 4);
  s.stats[StatType::MineBossKey] = BigDouble(-3.0);  // a damaged sheet never lowers the base cap
  s.boss->Open(M);
  EXPECT_EQ(s.boss->GetMaxBossKeyCount(M), 4);
}

// Both cases spend one key and differ in whether the stock was full before. A full stock leaves
// its due time standing in the past, so without the restart the spent key would come back at once.
TEST_F(BossStageSelectViewTest, SubjugatingFromAFullStockRestartsTheKeyTimer) {
  struct Case {
    int keys;
    int64_t dueIn;
    int64_t expectedDueIn;  // seconds from now after spending
  };
  const Case cases[] = {
      {4, -50 * Minute, 30 * Minute},  // full: the clock restarts from now
      {3, 12 * Minute, 12 * Minute},   // below the cap: the clock keeps running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto& d = Beaten(F, L1, 1, c.keys, c.dueIn);
    s.boss->Open(F);
    test::StageScene::Click(*s.boss, "RootView/Panel/SubjugationToggle");
    ASSERT_TRUE(test::StageScene::ShownAt(*s.boss, Row(1, "SubjugationButton")));
    EXPECT_FALSE(test::StageScene::ShownAt(*s.boss, Row(2, "SubjugationButton")));  // not beaten
    // The results list keeps growing over the cases, so only the difference is checked.
    const auto results = s.results.size();
    test::StageScene::Click(*s.boss, Row(1, "SubjugationButton"));
    EXPECT_EQ(d.keyCount, c.keys - 1);
    EXPECT_EQ(d.keyAddTime, ServerTime::UtcTime.AddSeconds(static_cast<double>(c.expectedDueIn)));
    EXPECT_EQ(s.results.size(), results + 1);
    // The button is a toggle: left open, the panel would be closed by the next case's click and
    // its row button would not show.
    s.boss->ButtonSubjugationView();  // close the panel again for the next case
  }
}

TEST_F(BossStageSelectViewTest, SingleSubjugationPaysOneBossVictory) {
  s.stats[StatType::Money1Bonus] = BigDouble(50.0);
  s.stats[StatType::ForestResBonus] = BigDouble(25.0);
  // One key only, so the same call further down finds none left.
  Beaten(F, L2, 1, 1);
  s.boss->Open(F);
  s.boss->ButtonLevelSelect(2);
  const BigDouble money1 = s.Profile().GetMoney(MoneyType::Money1);
  s.boss->ButtonSubjugationTypeSelectSingle(1);
  ASSERT_EQ(s.results.size(), 1u);
  const auto& r = s.results[0];
  // The expected value is base x (1 + bonus / 100) x 3, rounded up once at the end. For the area
  // resource that is 2 x 1.25 x 3 = 7.5, so 8. The factor is written 0.01f because the float is
  // slightly below 0.01, and a product close to a whole number could round up differently with a
  // double.
  const BigDouble m1 = StageFormulas::CalculateStageMoney1(BattleModeType::Boss, F, L2, 1);
  EXPECT_EQ(r.at(MoneyType::Money1),
            BigDouble::Ceiling(m1 * (BigDouble(1.0) + BigDouble(50.0) * BigDouble(0.01f)) *
                               BigDouble(3.0)));
  EXPECT_EQ(
      r.at(MoneyType::Forest4),
      BigDouble::Ceiling(BigDouble(2.0) * (BigDouble(1.0) + BigDouble(25.0) * BigDouble(0.01f)) *
                         BigDouble(3.0)));
  EXPECT_EQ(r.size(), 4u);  // Money1, Money2, Money3 and the level's area resource
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money1), money1 + r.at(MoneyType::Money1));
  EXPECT_EQ(s.Profile().GetAchievementData(AchievementType::KillBossCount).point, BigDouble(1.0));
  // No key left, or a boss never beaten: refused, nothing paid.
  s.boss->ButtonSubjugationTypeSelectSingle(1);
  // Boss 2 was never beaten, which gives a different hint from the missing key before it.
  s.boss->ButtonSubjugationTypeSelectSingle(2);
  EXPECT_EQ(s.DismissAll(), (std::vector<std::string>{"text:StageHint-5", "text:StageHint-1"}));
  EXPECT_EQ(s.results.size(), 1u);
  // The view's own reward collection must be empty again, or a later payout would include this
  // one.
  EXPECT_TRUE(s.boss->rewards.empty());
}

// The three bosses cover a partly filled stock, an empty one and a full one. Spending 2 + 0 + 4
// keys gives the six victories counted below.
TEST_F(BossStageSelectViewTest, SubjugateAllSpendsEveryKeyOfTheBeatenBossesInScope) {
  auto& a = Beaten(F, L1, 1, 2);
  auto& b = Beaten(F, L1, 2, 0);
  auto& c = Beaten(F, L1, 3, 4, -40 * Minute);  // full stock: its clock restarts
  const DateTime bDue = b.keyAddTime;
  s.boss->Open(F);
  const BigDouble before = s.Profile().GetMoney(MoneyType::Money2);
  test::StageScene::Click(*s.boss, "RootView/Panel/SubjugationToggle");
  test::StageScene::Click(*s.boss, "RootView/Panel/Subjugation/Level");
  EXPECT_EQ(a.keyCount, 0);
  EXPECT_EQ(b.keyCount, 0);
  EXPECT_EQ(c.keyCount, 0);
  // Boss 2 had nothing to spend, so its clock must not be touched.
  EXPECT_EQ(b.keyAddTime, bDue);
  EXPECT_EQ(c.keyAddTime, ServerTime::UtcTime.AddSeconds(30 * Minute));
  EXPECT_EQ(s.Profile().GetAchievementData(AchievementType::KillBossCount).point, BigDouble(6.0));
  ASSERT_EQ(s.results.size(), 1u);
  // Six victories: two over boss 1 and four over boss 3.
  auto money2 = [](int64_t n) {
    // Rounding up happens per victory, before the multiplication by the number of keys.
    return BigDouble::Ceiling(StageFormulas::CalculateStageMoney2(BattleModeType::Boss, F, L1, n) *
                              BigDouble(3.0));
  };
  const BigDouble expected = money2(1) * BigDouble(2.0) + money2(3) * BigDouble(4.0);
  EXPECT_EQ(s.results[0].at(MoneyType::Money2), expected);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), before + expected);
  EXPECT_EQ(s.results[0].at(MoneyType::Forest3), BigDouble(36.0));  // 6 x ceil(2 x 3)
  // Nothing left to subjugate.
  test::StageScene::Click(*s.boss, "RootView/Panel/Subjugation/All");
  // Every key is gone by now, so even the widest scope finds nothing and shows a hint instead of
  // an empty result.
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-6"});
  EXPECT_EQ(s.results.size(), 1u);
}

TEST_F(BossStageSelectViewTest, SubjugationScopes) {
  struct Case {
    int scope;
    int spentForestL1, spentForestL2, spentMineL1;
  };
  // Scope 1 reaches all areas, 2 both levels of the open area and 3 the selected level only. Scope
  // 4 matches nothing, so no key is spent.
  const Case cases[] = {{1, 1, 1, 1}, {2, 1, 1, 0}, {3, 1, 0, 0}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    // Each case gives every boss one key again, so 1 - keyCount is the number spent.
    auto& f1 = Beaten(F, L1, 1, 1);
    auto& f2 = Beaten(F, L2, 1, 1);
    auto& m1 = Beaten(M, L1, 1, 1);
    s.boss->Open(F);
    // Scope 3 depends on the selected level, so it is set explicitly.
    s.boss->ButtonLevelSelect(1);
    s.boss->ButtonSubjugationViewTypeSelectAll(c.scope);
    EXPECT_EQ(1 - f1.keyCount, c.spentForestL1);
    EXPECT_EQ(1 - f2.keyCount, c.spentForestL2);
    EXPECT_EQ(1 - m1.keyCount, c.spentMineL1);
    // Clears the popups of this case before the next one opens the screen.
    s.DismissAll();
  }
}

TEST_F(BossStageSelectViewTest, FirstClearRewardIsClaimedOnce) {
  auto& d = Beaten(F, L1, 2, 2);
  // 1 marks a reward waiting to be claimed, and claiming sets it to 2. The button shows for the
  // first state and is hidden for the second.
  d.firstRewarded = 1;
  s.boss->Open(F);
  ASSERT_TRUE(test::StageScene::ShownAt(*s.boss, Row(2, "FirstRewardButton")));
  const BigDouble amount =
      StageFormulas::CalculateBossFirstClearMoney2(BattleModeType::Boss, F, L1, 2);
  EXPECT_EQ(test::StageScene::TextAt(*s.boss, Row(2, "FirstRewardButton/Amount")),
            amount.ToDisplayText());
  const BigDouble before = s.Profile().GetMoney(MoneyType::Money2);
  test::StageScene::Click(*s.boss, Row(2, "FirstRewardButton"));
  EXPECT_EQ(d.firstRewarded, 2);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), before + amount);
  EXPECT_EQ(s.DismissAll(),
            std::vector<std::string>{"item:보스 최초 클리어 보상 +" + amount.ToDisplayText()});
  EXPECT_FALSE(test::StageScene::ShownAt(*s.boss, Row(2, "FirstRewardButton")));
  // Calls the handler directly, since the button is hidden by now. The second claim must pay
  // nothing and show no popup.
  s.boss->ButtonGetFirstRewards(2);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), before + amount);
  EXPECT_EQ(s.Showing(), "hidden");
}

// The input is in ticks, so seconds are scaled first: 425 seconds are 7 x 60 + 5. A due time
// already passed gives a negative span, which is shown as zero.
TEST(BossKeyTimeText, MinutesAndSecondsWithoutLeadingZeros) {
  const int64_t t = DateTime::Ticks_Per_Second;
  EXPECT_EQ(BossStageSelectView::KeyTimeText(425 * t), "7:5");
  EXPECT_EQ(BossStageSelectView::KeyTimeText(30 * 60 * t), "30:0");
  EXPECT_EQ(BossStageSelectView::KeyTimeText(0), "0:0");
  EXPECT_EQ(BossStageSelectView::KeyTimeText(-90 * t), "0:0");
}

}  // namespace
}  // namespace bw
