/*
 * Loads small tables from JSON text and checks which text a key shows. The tests cover the
 * fallback between languages, the lookup that uses the current language, and a failed load, which
 * must leave the earlier table in use.
 */
#include <gtest/gtest.h>

#include "data/GameDataBase.h"
#include "save/UserInfoDataBase.h"

using namespace bw;

namespace {

// Puts the text in place and loads it; lookups see the new rows only after Load has succeeded.
void Fill(GameDataBase& db, const std::string& json) {
  db.localizationsDataText = json;
  std::string error;
  EXPECT_TRUE(db.Load(&error)) << error;
}

// Two languages for which the table has no column, used to reach the fallback.
constexpr int32_t Language_Thai = 30;
constexpr int32_t Language_Japanese = 22;

}  // namespace

TEST(Localization, LanguageFallbacks) {
  GameDataBase db;
  // A text may be absent or empty, and both count as missing. The second "both" row must have no
  // effect, because the first one wins.
  Fill(db, R"([
    {"uid": "both", "Korean": "둘 다", "English": "Both"},
    {"uid": "koOnly", "Korean": "한국어만"},
    {"uid": "enOnly", "Korean": "", "English": "English only"},
    {"uid": "none"},
    {"uid": "both", "Korean": "두 번째", "English": "Second row"}
  ])");
  struct Case {
    const char* uid;
    int32_t language;
    const char* expected;
  };
  // When the wanted text is missing the other language is shown, and the key itself comes last.
  // "koOnly" in English therefore gives the Korean text, and "enOnly" in Korean the English one.
  const Case cases[] = {
      {"both", Language_English, "Both"},
      {"both", Language_Korean, "둘 다"},
      {"both", Language_Thai, "Both"},  // other languages show English
      {"both", Language_Japanese, "Both"},
      {"koOnly", Language_English, "한국어만"},
      {"koOnly", Language_Thai, "한국어만"},
      {"enOnly", Language_Korean, "English only"},
      {"none", Language_Korean, "none"},  // a row without text shows its key
      {"missing key", Language_English, "missing key"},
      {"Both", Language_English, "Both"},  // keys are case-sensitive: no row, the key itself
      {"", Language_English, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(db.FindLocalizationsText(c.uid, c.language), c.expected)
        << c.uid << " / " << c.language;
  }
}

TEST(Localization, UsesTheCurrentLanguage) {
  UserInfoDataBase::Unload();
  GameDataBase db;
  Fill(db, R"([{"uid": "안내", "Korean": "안내", "English": "Notice"}])");
  db.SetLanguage(Language_Korean);
  EXPECT_EQ(db.FindLocalizationsText("안내"), "안내");
  db.SetLanguage(Language_English);
  // This is the telling check: the Korean text equals the key, so the earlier expectation would
  // hold even without a row.
  EXPECT_EQ(db.FindLocalizationsText("안내"), "Notice");
}

TEST(Localization, BadTableKeepsThePreviousOne) {
  GameDataBase db;
  Fill(db, R"([{"uid": "k", "Korean": "케이", "English": "Kay"}])");
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"[{\"uid\": \"a\"},\n {\"uid\": 5}]", "[1].uid"},
      {"[{\"uid\": \"a\", \"French\": \"x\"}]", "unknown field 'French'"},
      {"[{\"Korean\": \"x\"}]", "[0].uid: missing field"},
      {"[{\"uid\": \"a\"},\n  {\"uid\": }]", "line 2 column"},
      {"{\"uid\": \"a\"}", "expected a JSON list"},
      {"", "line 1 column 1"},
  };
  for (const auto& c : cases) {
    db.localizationsDataText = c.text;
    std::string error;
    EXPECT_FALSE(db.Load(&error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    // Looked up after each bad text, so no failed load may clear or partly replace the good table.
    EXPECT_EQ(db.FindLocalizationsText("k", Language_English), "Kay");
  }
}
