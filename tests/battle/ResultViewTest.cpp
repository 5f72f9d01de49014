/*
 * Opens the result screen on top of the shared battle fixture and checks the buttons, reward rows,
 * sound and outcome line it shows, and where its home and retry buttons lead. The view is built
 * from its real layout, then pointed at the fixture's battle view and at a sound recorder. A test
 * first puts the position, boss keys or end reason in place, then calls Open, and reads the result
 * back from the view's objects. What leaves the screen is seen through the fixture's display,
 * which counts home openings and keeps the results a finished battle sends.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/ResultView.h"
#include "data/StageFormulas.h"
#include "engine/ui/RectTransform.h"
#include "ui/LayoutLoader.h"
#include "ui/SpriteSystem.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

/// Records the sounds it is asked to play.
class RecordingSound : public IBattleSound {
 public:
  std::vector<std::pair<std::string, float>> effects;
  // The name arrives as a view that need not outlive the call, so a string of its own is stored.
  void PlayEffect(std::string_view name, float volume) override {
    effects.emplace_back(std::string(name), volume);
  }
};

/// The battle scene of the battle tests with the result screen built from its layout.
struct ResultFixture : ::testing::Test, BattleFixture {
  LayoutLoader layouts;
  ResultView* result = nullptr;
  SpriteSystem* sprites = nullptr;
  RecordingSound sound;

  // The canvas has to exist before BuildView, which takes it as the parent. The sprite system is
  // kept so that tests can compare a row's bitmap with the icon of the same currency.
  ResultFixture() {
    engine::Scene& scene = battle->GetScene();
    sprites = &scene.CreateObject("SpriteSystem").AddComponent<SpriteSystem>();
    engine::GameObject& canvas = scene.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    result = &layouts.BuildView<ResultView>(scene, "ResultView", &canvas);
    result->battleView = &View();
    result->sound = &sound;
    // Ties the battle view to the mode object that At writes to, so a position set there is the
    // one reached through the view.
    View().curBattleModeSystem = &Mode();
  }
  // Writes the position straight into the mode without starting a battle, so a table row can stand
  // at any stage at once.
  void At(BattleModeType mode, AreaType area, StageLevelType level, int64_t stage) {
    Mode().battleModeType = mode;
    Mode().areaType = area;
    Mode().stageLevelType = level;
    Mode().stageIdx = stage;
  }
  // Returns a reference into the stored progress, so assigning to the result changes the key count
  // itself. The mode is fixed to Boss.
  int32_t& BossKeys(AreaType area, StageLevelType level, int64_t stage) {
    return Progress()
        .GetClearStageData(area, BattleModeType::Boss, level)
        .GetBossClearData(stage)
        .keyCount;
  }
};

// One row of the button table: the position and keys to set up, the outcome passed to Open, and
// the two button states expected from it.
struct ButtonCase {
  const char* name;
  BattleSystemType system;
  // Boss rush rows carry a BossRushType cast into this field; the switch below casts it back to
  // find the key count.
  BattleModeType mode;
  AreaType area;
  StageLevelType level;
  int64_t stage;
  int32_t keysHere;  // boss keys of this stage, or the mode's key count
  int32_t keysNext;  // boss keys of the next boss stage (adventure only)
  bool win;
  bool retry;
  bool next;
};

}  // namespace

// Retry and next both need a win, and each looks at its own key. For boss 2 with 0 keys here and 1
// on boss 3, retry is hidden and next is shown; with the counts swapped the buttons swap too.
// Invasion and portal use one count for both buttons, and boss rush offers no next.
TEST_F(ResultFixture, RetryAndNextFollowTheKeysOfEachMode) {
  using enum BattleSystemType;
  const auto N = BattleModeType::Normal, B = BattleModeType::Boss;
  const auto F = AreaType::Forest, S = AreaType::Snow;
  const auto L1 = StageLevelType::Level1, L3 = StageLevelType::Level3;
  const int64_t last = StageFormulas::GetLastBossStageNum();
  const ButtonCase cases[] = {
      {"adventure normal stage", Adventure, N, F, L1, 5, 2, 2, true, false, false},
      {"boss won, keys here and next", Adventure, B, F, L1, 1, 1, 1, true, true, true},
      {"boss lost", Adventure, B, F, L1, 1, 1, 1, false, false, false},
      {"boss won, no key left here", Adventure, B, F, L1, 2, 0, 1, true, false, true},
      {"boss won, no key for the next", Adventure, B, F, L1, 2, 1, 0, true, true, false},
      {"last boss of an area: next is the next area", Adventure, B, F, L1, last, 1, 1, true, true,
       true},
      {"last boss of everything", Adventure, B, S, L3, last, 3, 3, true, true, false},
      {"invasion with keys", DevildomInvasion, N, F, L1, 1, 1, 0, true, true, true},
      {"invasion lost", DevildomInvasion, N, F, L1, 1, 1, 0, false, false, false},
      {"invasion without keys", DevildomInvasion, N, F, L1, 1, 0, 0, true, false, false},
      {"invasion boss", DevildomInvasion, B, F, L1, 1, 4, 0, true, false, false},
      {"portal boss with keys", Portal, B, F, L1, 1, 2, 0, true, true, true},
      {"portal normal", Portal, N, F, L1, 1, 2, 0, true, false, false},
      {"boss rush with keys", BossRush, static_cast<BattleModeType>(BossRushType::Money3), F, L1, 1,
       1, 0, true, true, false},
      {"boss rush without keys", BossRush, static_cast<BattleModeType>(BossRushType::Money2), F, L1,
       1, 0, 0, true, false, false},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from new progress, so keys given by an earlier row cannot light a button in
    // a later one.
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    At(c.mode, c.area, c.level, c.stage);
    switch (c.system) {
      case Adventure: {
        BossKeys(c.area, c.level, c.stage) = c.keysHere;
        // The stage after an area's last boss is boss 1 of the following area at the same level,
        // so the next key goes there instead of to stage + 1.
        const bool wrap = c.stage == last;
        const AreaType nextArea =
            wrap ? static_cast<AreaType>(static_cast<int>(c.area) + 1) : c.area;
        // Snow gets no next key because the cast above would step past it. Its one row, the last
        // boss at Level3, expects next to stay hidden even with 3 keys on the stage itself.
        if (c.area != S) BossKeys(nextArea, c.level, wrap ? 1 : c.stage + 1) = c.keysNext;
        break;
      }
      case DevildomInvasion:
        Progress().devildomInvasionStageData().keyCount = c.keysHere;
        break;
      case Portal:
        Progress().portalBossStageData().keyCount = c.keysHere;
        break;
      default:
        Progress().bossRushStageData(static_cast<BossRushType>(static_cast<int>(c.mode))).keyCount =
            c.keysHere;
        // 1 - x swaps 0 and 1, so the other rush is emptied and its keys cannot be what shows the
        // retry button.
        Progress()
            .bossRushStageData(static_cast<BossRushType>(1 - static_cast<int>(c.mode)))
            .keyCount = 0;
        break;
    }
    result->Open({}, true, c.system, c.win);
    EXPECT_EQ(result->RetryShown(), c.retry);
    EXPECT_EQ(result->NextShown(), c.next);
    result->isBattle = false;  // close without going home
    result->Close();
  }
}

// A win with two keys on a boss stage would show retry after a battle, so the false second
// argument is what hides it here.
TEST_F(ResultFixture, InstantClearResultsShowNoBattleButtons) {
  At(BattleModeType::Boss, AreaType::Forest, StageLevelType::Level1, 1);
  BossKeys(AreaType::Forest, StageLevelType::Level1, 1) = 2;
  result->Open({{MoneyType::Money1, BigDouble(5.0)}}, false, BattleSystemType::Adventure, true);
  EXPECT_FALSE(result->RetryShown());
  EXPECT_FALSE(result->NextShown());
  result->Close();
  EXPECT_EQ(display.homeOpened, 0);  // not a battle: nothing to leave
}

TEST_F(ResultFixture, RewardRowsListTheMapInOrderWithOutlinesForAreaResources) {
  const rules::Rewards rewards{{MoneyType::Money1, BigDouble(1234.0)},
                               {MoneyType::Money3, BigDouble(6.0)},
                               {MoneyType::Forest1, BigDouble(3.0)}};
  result->Open(rewards, true, BattleSystemType::Adventure, false);
  EXPECT_TRUE(result->IsActive());
  EXPECT_TRUE(result->rewarded);
  const engine::GameObject& rows = *result->scrollViewTrans;
  // There must be more rows than the three rewards, or the check for hidden leftover rows would
  // have nothing to look at.
  ASSERT_GT(rows.ChildCount(), 3u);
  size_t i = 0;
  for (const auto& [type, amount] : rewards) {
    const engine::GameObject& row = rows.Child(i++);
    EXPECT_TRUE(row.ActiveSelf());
    EXPECT_EQ(row.Child(0).GetComponent<engine::Image>()->bitmap, sprites->GetMoneyIcon(type));
    // The icon's child is the outline, expected only for currency numbers above 100.
    EXPECT_EQ(row.Child(0).Child(0).ActiveSelf(), static_cast<int>(type) > 100);
    EXPECT_EQ(row.Child(1).GetComponent<engine::Text>()->text, amount.ToDisplayText());
  }
  // Goes on from the index where the reward loop stopped, so just the unused rows are checked.
  for (; i < rows.ChildCount(); ++i) EXPECT_FALSE(rows.Child(i).ActiveSelf());
  EXPECT_EQ(result->videoButtonText->text, "보상 추가 지급 완료");
  // One effect per Open is expected; its volume is checked but its name is not.
  ASSERT_EQ(sound.effects.size(), 1u);
  EXPECT_EQ(sound.effects[0].second, 0.9f);

  // A battle that won nothing shows no rows.
  result->Open({}, true, BattleSystemType::Adventure, false);
  // The screen is opened again without a Close, so the three rows filled before have to be
  // switched off by Open itself.
  for (size_t k = 0; k < rows.ChildCount(); ++k) EXPECT_FALSE(rows.Child(k).ActiveSelf());
}

TEST_F(ResultFixture, RowsFollowTheOrderOfFirstGainNotTheCurrencyNumbers) {
  // Two level-3 stages of a run: the first drops Forest2, the second Forest1.
  Start(BattleModeType::Normal, AreaType::Forest, StageLevelType::Level3, 1);
  // Drops whatever the start may have left, so the order below comes from the two AddReward calls
  // alone.
  View().rewards.clear();
  // Each AddReward gets a new random source holding a single float: 30 picks Forest2, then 10
  // picks Forest1.
  for (float roll : {30.0f, 10.0f}) {
    auto r = std::make_unique<ScriptedRandom>();
    r->floats.push_back(roll);
    battle->GetScene().SetRandom(std::move(r));
    Mode().AddReward();
  }
  std::vector<MoneyType> gained;
  for (const auto& entry : View().rewards) gained.push_back(entry.first);
  const std::vector<MoneyType> firstGain{MoneyType::Money1, MoneyType::Money2, MoneyType::Forest2,
                                         MoneyType::Forest1};
  // Checked before the screen is involved, so a wrong order in the reward container is told apart
  // from a wrong order of rows. Two calls leave four entries, one per currency, at the place of
  // its first gain.
  ASSERT_EQ(gained, firstGain);

  View().OnBattleEnd(true);
  // The result is looked for only after 1.1 s of frames, not straight after OnBattleEnd.
  Seconds(1.1);
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_EQ(display.results[0].rewards, View().rewards);
  // Uses the rewards the display received, so the order is followed from the battle through the
  // display to the rows.
  result->Open(display.results[0].rewards, true, BattleSystemType::Adventure, true);
  const engine::GameObject& rows = *result->scrollViewTrans;
  ASSERT_GE(rows.ChildCount(), firstGain.size());
  for (size_t i = 0; i < firstGain.size(); ++i) {
    EXPECT_EQ(rows.Child(i).Child(0).GetComponent<engine::Image>()->bitmap,
              sprites->GetMoneyIcon(firstGain[i]))
        << i;
  }
}

TEST_F(ResultFixture, HomeLeavesTheBattleAndRetryKeepsIt) {
  Start(BattleModeType::Boss);
  BossKeys(AreaType::Forest, StageLevelType::Level1, 1) = 2;
  View().ButtonGiveup();
  // Opened as a win although the battle was given up, because retry shows only after a win with a
  // key left.
  result->Open(View().rewards, true, BattleSystemType::Adventure, true);
  ASSERT_TRUE(result->RetryShown());
  result->retryButton->Click();
  EXPECT_FALSE(result->IsActive());
  EXPECT_TRUE(View().battlePlaying);
  EXPECT_EQ(View().battleState, BattleStateType::Play);
  EXPECT_EQ(display.homeOpened, 0);

  // The retried battle is running at this point, so it is ended again before the home button is
  // tried.
  View().ButtonGiveup();
  result->Open(View().rewards, true, BattleSystemType::Adventure, false);
  result->homeButton->Click();
  EXPECT_FALSE(result->IsActive());
  EXPECT_EQ(display.homeOpened, 1);
  EXPECT_FALSE(View().battlePlaying);
}

// Open receives only win or loss, so the reason is put on the battle view beforehand. One view is
// reused for all cases, which also shows that the line hidden by the win comes back for the
// losses.
TEST_F(ResultFixture, ALostBattleSaysWhatHappened) {
  const struct {
    const char* name;
    bool win;
    BattleEndReason reason;
    const char* line;  // nullptr: no line
  } cases[] = {
      {"won", true, BattleEndReason::Won, nullptr},
      {"time over", false, BattleEndReason::TimeOver, "ResultTimeOver"},
      {"gave up", false, BattleEndReason::GaveUp, "ResultGaveUp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    View().endReason = c.reason;
    result->Open({}, true, BattleSystemType::Adventure, c.win);
    ASSERT_TRUE(result->outcomeText);
    EXPECT_EQ(result->outcomeText->Object().ActiveSelf(), c.line != nullptr);
    if (c.line != nullptr) {
      EXPECT_EQ(result->outcomeText->text, c.line);
    }
    result->Close();
  }
}
