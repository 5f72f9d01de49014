// List and Dictionary keep the platform's bookkeeping, which is saved with them.
#include <gtest/gtest.h>

#include "core/Dictionary.h"
#include "core/List.h"

using namespace bw;

// Records the capacity each time it changes. The fifth item moves it from 4 to 8, and the 33rd
// moves it from 32 to 64.
TEST(List, CapacityGrowsByDoublingFromFour) {
  List<int32_t> list;
  std::vector<int32_t> seen;
  for (int i = 0; i < 40; ++i) {
    list.Add(i);
    if (seen.empty() || seen.back() != list.Capacity()) seen.push_back(list.Capacity());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 16, 32, 64}));
  EXPECT_EQ(list.Version(), 40);
}

// The three initial items count as three changes. Set, Insert, RemoveAt, the successful Remove,
// Sort and the two Clear calls add seven more, giving 10; the failed Remove adds none.
TEST(List, EveryChangeCountsAsAModification) {
  List<std::string> list{"a", "b", "c"};
  EXPECT_EQ(list.Version(), 3);
  list.Set(0, "z");
  list.Insert(1, "y");
  list.RemoveAt(0);
  list.Remove("c");
  EXPECT_FALSE(list.Remove("missing"));
  list.Sort([](const auto& a, const auto& b) { return a < b; });
  list.Clear();
  list.Clear();
  EXPECT_EQ(list.Version(), 10);
  // The list peaked at four items after the Insert, and Clear keeps the capacity.
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_TRUE(list.StaleSlots().empty());  // reference elements are cleared
}

// Removing from {1, 2, 3} shifts later items down but does not wipe the slot that falls free, so
// removing the middle leaves a second 3 behind the live items. Adding overwrites stale slots from
// the front, and growth starts with fresh ones.
TEST(List, NumbersLeaveOldValuesInFreedSlots) {
  struct Case {
    const char* what;
    void (*change)(List<int32_t>&);
    std::vector<int32_t> items, stale;
  };
  const Case cases[] = {
      {"remove middle", [](List<int32_t>& l) { l.RemoveAt(1); }, {1, 3}, {3}},
      {"remove last", [](List<int32_t>& l) { l.RemoveAt(2); }, {1, 2}, {3}},
      {"clear", [](List<int32_t>& l) { l.Clear(); }, {}, {1, 2, 3}},
      {"clear then add",
       [](List<int32_t>& l) {
         l.Clear();
         l.Add(9);
       },
       {9},
       {2, 3}},
      {"growth drops them",
       [](List<int32_t>& l) {
         l.RemoveAt(0);
         l.Add(7);
         l.Add(8);
         l.Add(9);
       },
       {2, 3, 7, 8, 9},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    List<int32_t> list{1, 2, 3};
    c.change(list);
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), c.items);
    EXPECT_EQ(list.StaleSlots(), c.stale);
  }
}

// Capacity growth must not move elements, so a pointer taken before 100 additions still refers to
// the first one.
TEST(List, ElementsKeepTheirAddressWhenTheListGrows) {
  List<int32_t> list{1};
  int32_t* first = &list[0];
  for (int i = 0; i < 100; ++i) list.Add(i);
  EXPECT_EQ(first, &list[0]);
}

// No table exists until the first insertion. After that the size changes only when an insertion no
// longer fits.
TEST(Dictionary, HashSizeFollowsThePrimeTable) {
  Dictionary<int32_t, int32_t> d;
  EXPECT_EQ(d.HashSize(), 0);
  std::vector<int32_t> sizes;
  for (int i = 0; i < 3000; ++i) {
    d.Set(i, i);
    if (sizes.empty() || sizes.back() != d.HashSize()) sizes.push_back(d.HashSize());
  }
  // As measured on the platform.
  EXPECT_EQ(sizes, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049}));
}

// Freed slots form a last-in, first-out chain: 10 takes slot 3, 11 takes slot 1, and 12 is
// appended once the chain is empty. Iteration follows slot order, not insertion order.
TEST(Dictionary, RemovedSlotsAreReusedLastFirst) {
  Dictionary<int32_t, int32_t> d;
  for (int i = 0; i < 5; ++i) d.Set(i, i);
  d.Remove(1);
  d.Remove(3);
  d.Set(10, 10);
  d.Set(11, 11);
  d.Set(12, 12);
  std::vector<int32_t> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 11, 2, 10, 4, 12}));  // as on the platform
  // Five insertions, two removals and three more insertions.
  EXPECT_EQ(d.Version(), 10);
}

TEST(Dictionary, ModificationCounterMatchesThePlatform) {
  Dictionary<int32_t, int32_t> d;
  d.Clear();
  EXPECT_EQ(d.Version(), 1);  // clearing even an empty dictionary counts
  d.Set(1, 1);
  d.Set(1, 2);                // replacing counts
  EXPECT_FALSE(d.Remove(5));  // a missing key does not
  EXPECT_EQ(d.Version(), 3);
  // Both refusals of an existing key must leave its stored value at 2.
  EXPECT_THROW(d.Add(1, 3), std::invalid_argument);
  EXPECT_FALSE(d.TryAdd(1, 3));
  EXPECT_EQ(d.At(1), 2);
  int32_t v = 0;
  EXPECT_TRUE(d.TryGetValue(1, v));
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(d.TryGetValue(7, v));
}

// The first argument is the starting hash size and the second the saved modification count. That
// count replaces whatever the replay adds up to, so it reads 42 after four insertions.
TEST(Dictionary, RestoreReplaysTheStoredPairs) {
  Dictionary<int32_t, int32_t> d;
  ASSERT_TRUE(d.Restore(3, 42, {{5, 1}, {6, 2}, {7, 3}, {8, 4}}));
  EXPECT_EQ(d.HashSize(), 7);  // grown while replaying, as the platform does
  EXPECT_EQ(d.Version(), 42);
  // A repeated key makes the restore fail instead of letting the later pair win.
  EXPECT_FALSE(d.Restore(3, 1, {{5, 1}, {5, 2}}));
}
