/*
 * Declares plain structs that stand for saved objects and ties those stored as classes to their
 * stored names through Schema specialisations. SampleRich() fills one record with extremes, nulls,
 * empties and removed entries, and tests send it through saving, loading, graph and JSON
 * conversion by way of these schemas. Base has no schema of its own; its fields are described
 * through Derived. Each Get() builds its description on the first call and then returns the same
 * object. A new field has to be added to the struct and to its schema, and to SampleRich() if the
 * sample is to exercise it.
 */
#pragma once
// A test record with every member shape the saved records use, mirrored by
// tests/mono/Sample.cs, and the graphs both sides build from it.
#include <optional>
#include <string>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/nrbf/ClassDesc.h"

namespace bw::test {

using Farcount::BigDouble;

struct NrbfSample {
  struct Entry {
    struct Detail {
      // Int64 here but Int32 in Entry, so the same stored name idx takes eight bytes in one class
      // and four in the other.
      int64_t idx = 0;
      UpgradeType kind{};
    };
    int32_t idx = 0;
    bool done = false;
    // Null and empty are different states: SampleRich() leaves the details of single null and
    // gives the items of entries empty lists.
    std::optional<List<Detail>> details;
  };
  struct Progress {
    AchievementType type{};
    BigDouble point = BigDouble(0.0, 0);
    BigDouble total = BigDouble(0.0, 0);
  };
  struct Base {
    int64_t clearStageNum = 0;
    int64_t selectStageNum = 0;
  };
  struct Derived : Base {
    int32_t keyCount = 0;
    DateTime keyAddTime;
  };

  DateTime created;
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  float ratio = 0;
  double precise = 0;
  int32_t language = 0;
  // Can be null but starts as an empty list, which is why SampleRich() may dereference it without
  // a check.
  std::optional<List<int32_t>> _numbers = List<int32_t>{};
  std::string name;
  std::optional<std::string> missing;
  Dictionary<MoneyType, BigDouble> moneys;
  List<std::optional<std::string>> notes;
  Dictionary<BookType, List<Entry>> books;
  Dictionary<AchievementType, Progress> progress;
  UpgradeType kind{};
  BigDouble amount = BigDouble(0.0, 0);
  Dictionary<int32_t, int64_t> levels;
  Dictionary<int32_t, BigDouble> exps;
  Dictionary<int32_t, int32_t> slots;
  List<Entry> entries;
  std::optional<Entry> single = Entry{};
  std::optional<Derived> derived = Derived{};
  std::optional<Derived> nothing;
  List<int32_t> emptyA;
  List<int32_t> emptyB;
};

/// The same graph as Graphs.SampleRich() of the C# program.
inline NrbfSample SampleRich() {
  NrbfSample s;
  // The count is in ticks of 100 ns. Its last seven digits, 1234567, are a fraction of a second
  // that milliseconds could not hold.
  s.created = DateTime{638452156281234567, DateTimeKind::Utc};
  s.flag = true;
  s.count = -123456;
  // This is 2^53 + 1, which a double cannot hold; a detour through one would give
  // 9007199254740992.
  s.big = 9007199254740993LL;
  s.ratio = 0.1f;
  s.precise = 1.0 / 3.0;
  s.language = 23;
  s._numbers->Add(3);
  s._numbers->Add(1);
  s._numbers->Add(2);
  // 14 characters but 20 bytes in UTF-8, so a length counted in characters would be wrong.
  s.name = "마법사 Brambleway";
  // The exponent does not fit in 32 bits.
  s.moneys.Set(MoneyType::Money1, BigDouble(1.2345678901234567, 308000000000LL));
  s.moneys.Set(MoneyType::Money2, BigDouble(9.99999, -300));
  s.moneys.Set(MoneyType::Forest1, BigDouble(0.0, 0));
  // The key is given by number, and that number has to survive the round trip.
  s.moneys.Set(static_cast<MoneyType>(606), BigDouble(5.0, 1));
  // One text appears twice, and a null and an empty string follow; the last two must stay
  // distinct.
  for (const char* n : {"첫째", "second", "첫째"}) s.notes.Add(std::string(n));
  s.notes.Add(std::nullopt);
  s.notes.Add(std::string());
  NrbfSample::Entry e1{1, true, List<NrbfSample::Entry::Detail>{}};
  e1.details->Add({7, UpgradeType::Staff});
  NrbfSample::Entry e2{2, false, List<NrbfSample::Entry::Detail>{}};
  s.books.Set(BookType::Resources, List<NrbfSample::Entry>{e1, e2});
  s.books.Set(BookType::Enemy, List<NrbfSample::Entry>{});
  s.progress.Set(AchievementType::KillBossCount,
                 {AchievementType::KillBossCount, BigDouble(1.5, 3), BigDouble(2.0, 0)});
  s.progress.Set(AchievementType::PlayTime,
                 {AchievementType::PlayTime, BigDouble(0.0, 0), BigDouble(0.0, 0)});
  s.kind = UpgradeType::Sword;
  s.amount = BigDouble(-4.25, 12);
  s.levels.Set(1, 1);
  s.levels.Set(5, INT64_MAX);
  s.levels.Set(-3, INT64_MIN);
  s.exps.Set(2, BigDouble(3.0, 4));
  // Keys 1 to 8 go in, 4 is removed and 9 added. A .NET dictionary puts 9 in the slot that 4 left,
  // so stored order is no longer insertion order.
  for (int32_t i = 1; i <= 8; ++i) s.slots.Set(i, i);
  s.slots.Remove(4);
  s.slots.Set(9, 44);
  for (int32_t i = 0; i < 5; ++i) s.entries.Add({10 + i, false, List<NrbfSample::Entry::Detail>{}});
  // Removes idx 11 and leaves 10, 12, 13 and 14.
  s.entries.RemoveAt(1);
  s.single = NrbfSample::Entry{99, true, std::nullopt};
  NrbfSample::Derived d;
  d.keyCount = 4;
  d.keyAddTime = DateTime{638396639990000000, DateTimeKind::Utc};
  d.clearStageNum = 20;
  d.selectStageNum = 21;
  s.derived = d;
  s.nothing.reset();
  // Adding and clearing leaves a list with no items but with a past. In .NET it keeps its backing
  // array and a changed version, unlike emptyB, which is not touched.
  s.emptyA.Add(1);
  s.emptyA.Clear();
  return s;
}

}  // namespace bw::test

namespace bw::nrbf {

template <>
struct Schema<test::NrbfSample::Entry::Detail> {
  using T = test::NrbfSample::Entry::Detail;
  static const ClassDesc<T>& Get() {
    // The strings are the names found in the stream, with + between nested types as .NET writes
    // them; renaming a C++ field leaves them unchanged.
    static const auto desc =
        ClassDesc<T>("NrbfSample+Entry+Detail").Member("idx", &T::idx).Member("kind", &T::kind);
    return desc;
  }
};

template <>
struct Schema<test::NrbfSample::Entry> {
  using T = test::NrbfSample::Entry;
  static const ClassDesc<T>& Get() {
    static const auto desc = ClassDesc<T>("NrbfSample+Entry")
                                 .Member("idx", &T::idx)
                                 .Member("done", &T::done)
                                 .Member("details", &T::details);
    return desc;
  }
};

template <>
struct Schema<test::NrbfSample::Progress> {
  using T = test::NrbfSample::Progress;
  static const ClassDesc<T>& Get() {
    static const auto desc = ClassDesc<T>("NrbfSample+Progress")
                                 .Member("type", &T::type)
                                 .Member("point", &T::point)
                                 .Member("total", &T::total);
    return desc;
  }
};

template <>
struct Schema<test::NrbfSample::Derived> {
  using T = test::NrbfSample::Derived;
  static const ClassDesc<T>& Get() {
    // The last two fields are inherited. &T::clearStageNum has the type of a pointer to a member
    // of Base, which converts to one of Derived.
    static const auto desc = ClassDesc<T>("NrbfSample+Derived")
                                 .Member("keyCount", &T::keyCount)
                                 .Member("keyAddTime", &T::keyAddTime)
                                 .Member("clearStageNum", &T::clearStageNum)
                                 .Member("selectStageNum", &T::selectStageNum);
    return desc;
  }
};

template <>
struct Schema<test::NrbfSample> {
  using T = test::NrbfSample;
  static const ClassDesc<T>& Get() {
    static const auto desc = ClassDesc<T>("NrbfSample")
                                 .Member("created", &T::created)
                                 .Member("flag", &T::flag)
                                 .Member("count", &T::count)
                                 .Member("big", &T::big)
                                 .Member("ratio", &T::ratio)
                                 .Member("precise", &T::precise)
                                 .Member("language", &T::language)
                                 .Member("_numbers", &T::_numbers)
                                 .Member("name", &T::name)
                                 .Member("missing", &T::missing)
                                 .Member("moneys", &T::moneys)
                                 .Member("notes", &T::notes)
                                 .Member("books", &T::books)
                                 .Member("progress", &T::progress)
                                 .Member("kind", &T::kind)
                                 .Member("amount", &T::amount)
                                 .Member("levels", &T::levels)
                                 .Member("exps", &T::exps)
                                 .Member("slots", &T::slots)
                                 .Member("entries", &T::entries)
                                 .Member("single", &T::single)
                                 .Member("derived", &T::derived)
                                 .Member("nothing", &T::nothing)
                                 .Member("emptyA", &T::emptyA)
                                 .Member("emptyB", &T::emptyB);
    return desc;
  }
};

}  // namespace bw::nrbf
