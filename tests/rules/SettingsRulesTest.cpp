// The settings switches and language choice on a bare profile, and the power-saving counting.
#include <gtest/gtest.h>

#include "rules/PowerSaving.h"
#include "rules/Settings.h"

namespace bw::rules {
namespace {

TEST(SettingsRules, EachSwitchStoresItsOwnFlag) {
  struct Case {
    SettingFlag flag;
    // The member pointer names the field a flag must land in. Reading that field directly catches
    // a setter and getter that agree with each other on the wrong one.
    bool UserInfoDataBase::*field;
  };
  const Case cases[] = {{SettingFlag::Bgm, &UserInfoDataBase::soundBgmOn},
                        {SettingFlag::SoundFx, &UserInfoDataBase::soundEffectOn},
                        {SettingFlag::DamageText, &UserInfoDataBase::showDamageText},
                        {SettingFlag::HideWeapon, &UserInfoDataBase::hideWeapon}};
  for (const Case& c : cases) {
    // Writing both values means one of them differs from the default, so a setter that does
    // nothing cannot pass.
    for (bool on : {false, true}) {
      UserInfoDataBase p, before;
      SetSettingFlag(p, c.flag, on);
      EXPECT_EQ(p.*c.field, on) << static_cast<int>(c.flag);
      EXPECT_EQ(GetSettingFlag(p, c.flag), on);
      // No other switch moved.
      for (const Case& o : cases) {
        if (o.field != c.field) {
          EXPECT_EQ(p.*o.field, before.*o.field);
        }
      }
    }
  }
}

TEST(SettingsRules, OnlyANewOfferedLanguageChangesTheProfile) {
  struct Case {
    int32_t from, to;
    bool changed;
  };
  // Choosing the current language counts as no change, and the numbers 0 and 99 are refused with
  // the old language kept.
  const Case cases[] = {{Language_Korean, Language_English, true},
                        {Language_English, Language_Korean, true},
                        {Language_Korean, Language_Thai, true},
                        {Language_English, Language_Japanese, true},
                        {Language_Korean, Language_Korean, false},
                        {Language_Japanese, Language_Japanese, false},
                        {Language_Korean, 0, false},
                        {Language_Korean, 99, false}};
  for (const Case& c : cases) {
    UserInfoDataBase p;
    p.language = c.from;
    EXPECT_EQ(ChooseLanguage(p, c.to), c.changed) << c.from << " -> " << c.to;
    EXPECT_EQ(p.language, c.changed ? c.to : c.from);
  }
}

TEST(PowerSavingRules, TheFifthTouchLeavesAndTheSwitchesComeBackAsTheyWere) {
  for (bool bgm : {false, true}) {
    for (bool fx : {false, true}) {
      PowerSavingState s;
      ASSERT_TRUE(s.Enter(bgm, fx));
      // The second start passes the opposite switches, so if it overwrote the stored ones, the
      // comparisons after Leave would fail.
      EXPECT_FALSE(s.Enter(!bgm, !fx)) << "a second start must not overwrite the switches";
      // Touches one to four only raise the count, which the text then shows as 4/5. The fifth is
      // the first to return true.
      for (int touch = 1; touch <= 4; ++touch) EXPECT_FALSE(s.Touch()) << touch;
      EXPECT_EQ(CancelCountText("Tap", s.cancelCount), "Tap (4/5)");
      EXPECT_TRUE(s.Touch());
      s.Leave();
      EXPECT_FALSE(s.saving);
      EXPECT_EQ(s.bgm, bgm);
      EXPECT_EQ(s.fx, fx);
      EXPECT_FALSE(s.Touch()) << "touches outside saving count nothing";
      ASSERT_TRUE(s.Enter(bgm, fx));
      EXPECT_EQ(s.cancelCount, 0) << "each saving starts its own count";
    }
  }
}

TEST(PowerSavingRules, ElapsedTimeAsHoursMinutesSeconds) {
  // 3909 is 1 * 3600 + 5 * 60 + 9. Hours do not wrap at a day, so 360000 seconds give 100 hours,
  // and a negative time shows as zero.
  const std::pair<int64_t, const char*> cases[] = {{0, "00:00:00"},       {59, "00:00:59"},
                                                   {3909, "01:05:09"},    {86399, "23:59:59"},
                                                   {360000, "100:00:00"}, {-5, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ElapsedText(seconds), text) << seconds;
}

}  // namespace
}  // namespace bw::rules
