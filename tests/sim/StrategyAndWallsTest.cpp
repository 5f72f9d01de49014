// The spending strategies on hand-made offers, and the wall detector on a made-up timeline.
#include <gtest/gtest.h>

#include "Strategy.h"
#include "Timeline.h"

namespace bw::sim {
namespace {

using Farcount::BigDouble;

// The price is repeated as the single entry in `costs`, so the two agree. Whether an offer can be
// paid then depends on `price` against `balance` alone.
Offer Make(Family f, int idx, MoneyType c, double price, double balance, double gain) {
  Offer o;
  o.family = f;
  o.index = idx;
  o.currency = c;
  o.price = BigDouble(price);
  o.balance = BigDouble(balance);
  o.gain = gain;
  o.costs = {{c, o.price}};
  return o;
}

// Share is price over balance, and greedy weighs the gain above 1 against it: 0.05 / 0.1 = 0.5 for
// the first offer, 0.5 / 0.5 = 1.0 for the second. The last offer would score 8 / 5 = 1.6 and win,
// so the greedy case also proves that offers beyond the balance are passed over.
TEST(StrategyTest, EachStrategyPicksItsOfferFromTheTable) {
  // stat1: cheap, small gain; stat2: dear, big gain; magic1: cheapest share, no gain;
  // magic2: cannot be paid but the best gain of all.
  const std::vector<Offer> offers = {
      Make(Family::Stat, 1, MoneyType::Money1, 10, 100, 1.05),     // 0.5 per share
      Make(Family::Stat, 2, MoneyType::Money1, 50, 100, 1.50),     // 1.0 per share
      Make(Family::Magic, 1, MoneyType::Money2, 1, 1000, 1.0),     // share 0.001
      Make(Family::Magic, 2, MoneyType::Money2, 5000, 1000, 9.0),  // unaffordable
  };
  // `pick` is an index into `offers`, not the offer's own `index` field.
  struct Case {
    std::string strategy;
    std::optional<size_t> pick;
  };
  for (const Case& c : std::vector<Case>{{"greedy", 1}, {"cheapest", 2}, {"stats-first", 0}}) {
    auto s = MakeStrategy(c.strategy);
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), c.strategy);
    EXPECT_EQ(s->Choose(offers), c.pick) << c.strategy;
  }
  // An unknown name gives a null pointer, so callers have to check the result.
  EXPECT_EQ(MakeStrategy("random"), nullptr);
}

TEST(StrategyTest, NothingAffordableStopsEveryStrategyAndGreedyFallsBackWithoutGains) {
  // The second offer is one short, 9 against 10, which tests the edge of what can be paid.
  const std::vector<Offer> broke = {Make(Family::Stat, 1, MoneyType::Money1, 10, 0, 2.0),
                                    Make(Family::Magic, 1, MoneyType::Money2, 10, 9, 2.0)};
  // A gain of 1.0 is no gain, so greedy has nothing to rank by. The shares are 0.3 and 0.01.
  const std::vector<Offer> flat = {Make(Family::Stat, 3, MoneyType::Money1, 30, 100, 1.0),
                                   Make(Family::Magic, 9, MoneyType::Money2, 1, 100, 1.0)};
  for (const char* name : {"greedy", "cheapest", "stats-first"}) {
    auto s = MakeStrategy(name);
    EXPECT_EQ(s->Choose(broke), std::nullopt) << name;
    EXPECT_EQ(s->Choose({}), std::nullopt) << name;
  }
  EXPECT_EQ(MakeStrategy("greedy")->Choose(flat), 1u);  // no gain anywhere: the cheapest
  // The stat offer wins although the magic one takes the smaller share: family comes before price
  // here.
  EXPECT_EQ(MakeStrategy("stats-first")->Choose(flat), 0u);
}

// Row i stands for minute i. `bought` may be shorter than `stages`, and the remaining minutes then
// have no purchases; the other counters keep their defaults.
std::vector<TimelineRow> Rows(const std::vector<int64_t>& stages,
                              const std::vector<std::string>& bought) {
  std::vector<TimelineRow> rows;
  for (size_t i = 0; i < stages.size(); ++i) {
    TimelineRow r;
    r.minute = static_cast<int64_t>(i);
    r.normalStage = stages[i];
    r.purchases = i < bought.size() ? bought[i] : "";
    rows.push_back(r);
  }
  return rows;
}

// A stall runs from the first minute on a stage to the minute the next one appears, or to the last
// row if none does. Stage 2 holds from minute 1 until stage 3 at minute 5, which makes 4 minutes;
// stages 1 and 3 last one minute each and stay below the threshold.
TEST(WallTest, StallsAtOrAboveTheThresholdLongestFirstWithWhatWasBought) {
  //                     0  1  2  3  4  5  6  7  8  9 10 11
  const auto rows = Rows({1, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4, 4},
                         {"", "", "stat1x2", "magic3", "stat1", "", "", "stat2"});
  const std::vector<Wall> walls = FindWalls(rows, 3);
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0].stage, 4);  // minutes 6 to 11, never broken
  EXPECT_EQ(walls[0].Minutes(), 5);
  EXPECT_FALSE(walls[0].broken);
  EXPECT_EQ(walls[0].bought, (std::map<std::string, int>{{"stat2", 1}}));
  EXPECT_EQ(walls[1].stage, 2);  // minutes 1 to 5, broken at 5
  EXPECT_EQ(walls[1].startMinute, 1);
  EXPECT_EQ(walls[1].endMinute, 5);
  EXPECT_TRUE(walls[1].broken);
  // Purchases are summed by name over the stall: "stat1x2" and the later "stat1" make 3.
  EXPECT_EQ(walls[1].bought, (std::map<std::string, int>{{"stat1", 3}, {"magic3", 1}}));
  // The longest stall is 5 minutes, so a threshold of 6 leaves none.
  EXPECT_EQ(FindWalls(rows, 6).size(), 0u);
  EXPECT_TRUE(FindWalls({}, 1).empty());
}

TEST(WallTest, ANewStageInAnyOtherModeEndsAStall) {
  struct Case {
    const char* mode;
    void (*advance)(TimelineRow&);
  };
  const Case cases[] = {
      {"boss", [](TimelineRow& r) { ++r.bossStage; }},
      {"invasion", [](TimelineRow& r) { ++r.invasionStage; }},
      {"rush Money2", [](TimelineRow& r) { ++r.rushMoney2; }},
      {"rush Money3", [](TimelineRow& r) { ++r.rushMoney3; }},
      {"portal", [](TimelineRow& r) { ++r.portalStage; }},
      {"portal boss", [](TimelineRow& r) { ++r.portalBoss; }},
  };
  for (const Case& c : cases) {
    auto rows = Rows({5, 5, 5, 5, 5, 5, 5, 5}, {});
    // The counter is raised in each row from minute 4 on, so it steps up once and stays there.
    // That splits the stall into 4 and 3 minutes; the second part meets the threshold exactly.
    for (size_t i = 4; i < rows.size(); ++i) c.advance(rows[i]);  // moves on at minute 4
    const std::vector<Wall> walls = FindWalls(rows, 3);
    ASSERT_EQ(walls.size(), 2u) << c.mode;
    EXPECT_EQ(walls[0].startMinute, 0) << c.mode;
    EXPECT_EQ(walls[0].endMinute, 4) << c.mode;
    EXPECT_TRUE(walls[0].broken) << c.mode;
    EXPECT_FALSE(walls[1].broken) << c.mode;  // minutes 4 to 7, never broken
  }
  // Invasion boss clears repeat and the portal level grows with kills: neither is a new stage.
  auto rows = Rows({5, 5, 5, 5, 5}, {});
  // Both counters change every minute, so treating either as progress would leave no stall at all.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].invasionBosses = rows[i].portalLevel = static_cast<int64_t>(i);
  ASSERT_EQ(FindWalls(rows, 3).size(), 1u);
  EXPECT_EQ(FindWalls(rows, 3)[0].Minutes(), 4);
}

TEST(WallTest, CsvHasAHeaderAndOneLinePerMinute) {
  auto rows = Rows({0, 1}, {"", "stat1x2 magic1"});
  // Negative logarithms must come out as plain numbers, here -1.0000, not as empty cells.
  rows[1].currencyLog10 = {3.5, 1.25, -1, -1};
  const std::string csv = TimelineCsv(rows);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "minute,normal_stage,boss_stage,invasion_stage,invasion_bosses,rush_money2,"
            "rush_money3,portal_stage,portal_boss,hero_level,plv,power_exp,log10_Money1,"
            "log10_Money2,log10_Money3,log10_Money4,purchases");
  // The newlines at both ends of the searched text pin the whole row, so an extra or missing
  // column fails the test.
  EXPECT_NE(
      csv.find("\n1,1,0,0,0,0,0,0,0,1,1,0.0000,3.5000,1.2500,-1.0000,-1.0000,stat1x2 magic1\n"),
      std::string::npos);
}

}  // namespace
}  // namespace bw::sim
