// The localization table covers every key the game shows, in both languages.
#include <gtest/gtest.h>

#include <set>

#include "LocalizationKeyScan.h"
#include "data/GameDataBase.h"
#include "save/DataBaseRoot.h"
#include "tests/support/AssetData.h"

using namespace bw;

namespace {

using bw::test::Data;

// Returns the first match as a pointer into the shared data, so it is valid only while that list
// stays unchanged.
const LocalizationsData* Row(const std::string& uid) {
  for (const auto& r : Data().localizationsDatas) {
    if (r.uid == uid) return &r;
  }
  return nullptr;
}

// Returns the problem as text, with an empty string for a complete row. Comparing the result with
// "" makes a failing test print what is lacking.
std::string MissingText(const std::string& uid) {
  const auto* row = Row(uid);
  if (!row) return "no row";
  if (row->Korean.empty()) return "no Korean text";
  if (row->English.empty()) return "no English text";
  return "";
}

// The name of each value is itself the key, so adding a value to one of the enumerations checked
// this way requires a new row in the table.
template <typename E>
void ExpectEveryValueName() {
  for (auto v : EnumValues<E>()) {
    const auto problem = MissingText(EnumName(v));
    EXPECT_EQ(problem, "") << EnumTraits<E>::TypeName << "." << EnumName(v);
  }
}

}  // namespace

TEST(LocalizationTable, RowsAreCompleteAndUnique) {
  std::set<std::string> seen;
  // Stops here on an empty table, for which the loop below would pass without checking anything.
  ASSERT_FALSE(Data().localizationsDatas.empty());
  for (const auto& r : Data().localizationsDatas) {
    // insert reports false for a uid already seen. Lookups take the first row, so the text of a
    // second one would not be shown.
    EXPECT_TRUE(seen.insert(r.uid).second) << "second row for " << r.uid;
    EXPECT_FALSE(r.Korean.empty()) << r.uid;
    EXPECT_FALSE(r.English.empty()) << r.uid;
  }
}

TEST(LocalizationTable, KoreanKeysShowThemselvesInKorean) {
  // A key written in Hangul is its own Korean text.
  for (const auto& r : Data().localizationsDatas) {
    // In UTF-8 each byte of a non-ASCII character has its top bit set, so one such byte marks the
    // key. The mask works whether char is signed or not. Any other non-ASCII letter in a key would
    // count as Hangul too.
    const bool hangulKey =
        std::any_of(r.uid.begin(), r.uid.end(), [](char c) { return (c & 0x80) != 0; });
    if (hangulKey) {
      EXPECT_EQ(r.Korean, r.uid);
    }
  }
}

TEST(LocalizationTable, EnumerationNamesUsedAsKeys) {
  ExpectEveryValueName<StatType>();
  ExpectEveryValueName<MoneyType>();
  ExpectEveryValueName<UpgradeType>();
  ExpectEveryValueName<AreaType>();
  ExpectEveryValueName<EquipmentPartType>();
  ExpectEveryValueName<BattleSystemType>();
  ExpectEveryValueName<BossRushType>();
}

TEST(LocalizationTable, KeysHeldInConstants) {
  // Keys that other layers keep in named constants rather than pass as literals.
  for (const char* key : {DataBaseRoot::Save_Unreadable_Notice, DataBaseRoot::Save_Failed_Notice,
                          DataBaseRoot::Save_Disk_Full_Notice}) {
    // The source scan sees only literals written inside the lookup or LocKey, so keys held in
    // constants have to be listed by hand.
    EXPECT_EQ(MissingText(key), "") << key;
  }
}

TEST(LocalizationTable, KeysBuiltByNumber) {
  // Magic names and descriptions are looked up as "Magic-{0}" and "MagicInfo-{0}".
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(MissingText("Magic-" + std::to_string(n)), "") << n;
    EXPECT_EQ(MissingText("MagicInfo-" + std::to_string(n)), "") << n;
  }
}

TEST(LocalizationTable, EveryKeyInCodeAndAssets) {
  const auto keys = keyscan::ScanProject(BW_SOURCE_DIR);
  size_t checked = 0;
  for (const auto& k : keys) {
    const auto problem = MissingText(k.key);
    EXPECT_EQ(problem, "") << "\"" << k.key << "\" at " << k.where;
    ++checked;
  }
  // ScanProject skips folders that do not exist, so a wrong root would give an empty list and a
  // test that passes without checking a key.
  EXPECT_GT(checked, 0u);
}

TEST(LocalizationKeyScan, FindsLiteralsPassedToTheLookup) {
  const char* source = R"cpp(
    auto a = db.FindLocalizationsText("StageHint-1");
    auto b = GameDataBase::Inst().FindLocalizationsText("줄\n바꿈", 23);
    static const char* keys[] = {LocKey("Level"), LocKey("say \"hi\"")};
    auto c = FindLocalizationsText(name);   // not a literal: not collected
    auto d = MyFindLocalizationsText("x");  // another function
  )cpp";
  const auto found = keyscan::ScanSourceText(source, "f.cpp");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].key, "StageHint-1");
  EXPECT_EQ(found[0].where, "f.cpp:2");
  // The raw string holds a backslash and an n, while the key found must hold a real line break.
  EXPECT_EQ(found[1].key, "줄\n바꿈");
  EXPECT_EQ(found[2].key, "Level");
  EXPECT_EQ(found[3].key, "say \"hi\"");
  EXPECT_EQ(found[3].where, "f.cpp:4");

  const auto json = nlohmann::json::parse(R"({"Items": [{"displayName": "Fellow-1", "locKey": 3},
      {"children": [{"locKey": "안내"}]}]})");
  const auto inJson = keyscan::ScanJson(json, "layout.json");
  // The numeric locKey in the first item is not a key, which leaves two.
  ASSERT_EQ(inJson.size(), 2u);
  EXPECT_EQ(inJson[0].key, "Fellow-1");
  EXPECT_EQ(inJson[1].key, "안내");
  // The path of the root is empty, so the path begins with a dot.
  EXPECT_EQ(inJson[1].where, "layout.json: .Items[1].children[0].locKey");
}
