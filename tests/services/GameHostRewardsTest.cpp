// The main controller's host and the reward screens: the daily mark re-checked after a time
// fetch and after the autosave, and the achievement check reading the achievement rules.
#include <gtest/gtest.h>

#include "core/ServerTime.h"
#include "rules/DailyReward.h"
#include "services/startup/GameHost.h"
#include "tests/ui/HomeTestSupport.h"
#include "ui/DailyRewardView.h"
#include "ui/RewardScreens.h"

namespace bw {
namespace {

constexpr int64_t Day = 86400;

class GameHostRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerTime::UtcTime = DateTime::FromUnixSeconds(20000 * Day + 3600); }
  test::HomeScene s{
      [](test::HomeScene& h) { ASSERT_TRUE(BuildRewardScreens(h.ui.scene, h.canvas, {})); }};
  GameHost host;
};

TEST_F(GameHostRewardsTest, TheDailyMarkFollowsTheServerClockAfterFetchesAndAutosaves) {
  host.OnServerTimeUpdated();  // never claimed: the choice is open
  EXPECT_TRUE(s.home->IsDailyMarkShown());
  s.Profile().dailyRewardTime = ServerTime::UtcTime;
  host.AfterAutoSave();
  EXPECT_FALSE(s.home->IsDailyMarkShown());
  ServerTime::UtcTime = DateTime::FromUnixSeconds(20001 * Day);
  host.AfterAutoSave();
  EXPECT_TRUE(s.home->IsDailyMarkShown());
}

TEST_F(GameHostRewardsTest, TheAchievementCheckLightsTheMarkWhenALevelIsReady) {
  EXPECT_FALSE(host.AnyAchievementCollectable());
  s.Profile().AddAchievementCount(AchievementType::UsedMagicCount, 200);  // the first target
  EXPECT_TRUE(host.AnyAchievementCollectable());
  host.ShowAchievementMark();
  EXPECT_TRUE(host.IsAchievementMarkShown());
}

}  // namespace
}  // namespace bw
