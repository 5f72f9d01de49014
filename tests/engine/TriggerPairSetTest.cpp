// The trigger contact table against a plain ordered set: steps that find random pairs (with
// repeats), drop some and keep others must report the same beginnings and endings, through
// many rebuilds of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/TriggerPairSet.h"

using bw::engine::TriggerPairSet;

namespace {

using Pair = std::pair<uint64_t, uint64_t>;

TEST(TriggerPairSet, MatchesAnOrderedSetOverManySteps) {
  std::mt19937_64 random(5);
  TriggerPairSet table;
  std::set<Pair> model;
  for (uint64_t stamp = 1; stamp <= 400; ++stamp) {
    // Busy steps and quiet ones, so the table both grows and shrinks.
    const size_t count = random() % (stamp % 50 < 25 ? 3000 : 40);
    std::vector<Pair> found;
    for (size_t i = 0; i < count; ++i) {
      const uint64_t a = random() % 300;
      found.push_back({a, a + 1 + random() % 300});
      if (random() % 4 == 0) found.push_back(found.back());  // the same pair twice
    }
    table.Reserve(found.size());
    std::set<Pair> seen, began;
    for (const Pair& p : found) {
      const auto mark = table.Find(p.first, p.second, stamp);
      const auto expected = seen.count(p) != 0    ? TriggerPairSet::Mark::Repeat
                            : model.count(p) != 0 ? TriggerPairSet::Mark::Stands
                                                  : TriggerPairSet::Mark::Began;
      ASSERT_EQ(mark, expected) << "step " << stamp;
      if (mark == TriggerPairSet::Mark::Began) began.insert(p);
      seen.insert(p);
    }
    std::vector<Pair> ended;
    table.Sweep(stamp, [&](uint64_t a, uint64_t b) { ended.push_back({a, b}); });
    std::sort(ended.begin(), ended.end());
    std::vector<Pair> expectedEnded;
    std::set_difference(model.begin(), model.end(), seen.begin(), seen.end(),
                        std::back_inserter(expectedEnded));
    ASSERT_EQ(ended, expectedEnded) << "step " << stamp;
    model = seen;
    // Contacts dropped right after they began: gone at once, new again if found later.
    for (const Pair& p : began) {
      if (random() % 3 != 0) continue;
      table.Erase(p.first, p.second);
      model.erase(p);
    }
    ASSERT_EQ(table.Size(), model.size()) << "step " << stamp;
  }
}

TEST(TriggerPairSet, AnEmptyTableAnswersEveryCall) {
  TriggerPairSet table;
  table.Erase(1, 2);
  table.Sweep(1, [](uint64_t, uint64_t) { FAIL(); });
  table.Reserve(0);
  EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
