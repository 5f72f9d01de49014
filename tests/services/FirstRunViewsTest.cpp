// The first-run views through their layouts: the language choice comes first for a new player,
// then the agreement with the welcome tutorial once; the notice and lock views.
#include <gtest/gtest.h>

#include "services/settings/SettingScreens.h"
#include "tests/services/SettingsFixture.h"

namespace bw {
namespace {

// All four views are built into one scene before the test body runs, so opening or closing one can
// be checked for its effect on the others.
class FirstRunTest : public test::SettingsTest {
 protected:
  LanguageView& language = Loader().BuildView<LanguageView>(ui.scene, "LanguageView");
  AgreeView& agree = Loader().BuildView<AgreeView>(ui.scene, "AgreeView");
  NoticePopupView& notice = Loader().BuildView<NoticePopupView>(ui.scene, "NoticePopupView");
  LockView& lock = Loader().BuildView<LockView>(ui.scene, "LockView");
};

TEST_F(FirstRunTest, ANewPlayerChoosesTheLanguageBeforeAnythingElse) {
  struct Case {
    bool languageDone, agreeDone;
    bool languageShown, agreeShown;
  };
  // All four combinations of the two flags. An open language choice wins even when the agreement
  // is already done, and the two views are never shown together.
  const Case cases[] = {{false, false, true, false},
                        {false, true, true, false},
                        {true, false, false, true},
                        {true, true, false, false}};
  for (const Case& c : cases) {
    // Both views are closed first, or a view left open by the previous row would pass for one
    // opened by this row.
    language.Close();
    agree.Close();
    Profile().languageSelectClear = c.languageDone;
    Profile().agreeClear = c.agreeDone;
    // The return value tells whether either view was opened, so it is false only in the row where
    // both steps are done.
    EXPECT_EQ(OpenFirstRunViews(Profile()), c.languageShown || c.agreeShown);
    EXPECT_EQ(language.IsActive(), c.languageShown) << c.languageDone << c.agreeDone;
    EXPECT_EQ(agree.IsActive(), c.agreeShown) << c.languageDone << c.agreeDone;
  }
}

TEST_F(FirstRunTest, EnglishIsSavedAndReloadsWhileKoreanGoesStraightToTheAgreement) {
  Profile().language = rules::Language_Korean;
  OpenFirstRunViews(Profile());
  // The profile is in Korean, so this click changes the language and has to trigger a reload.
  language.englishButton->Click();
  EXPECT_FALSE(language.IsActive());
  EXPECT_EQ(reloads, 1);
  // Read from the store and not from the live profile, since only stored values outlast a reload.
  const UserInfoDataBase stored = Stored();
  EXPECT_TRUE(stored.languageSelectClear) << "the choice survives the reload";
  EXPECT_EQ(stored.language, rules::Language_English);
  EXPECT_FALSE(agree.IsActive()) << "the reloaded scene opens the agreement";

  // Korean is the language in use: no reload, the agreement follows at once.
  Profile().languageSelectClear = false;
  Profile().language = rules::Language_Korean;
  // The English half left the counter at 1.
  reloads = 0;
  OpenFirstRunViews(Profile());
  language.koreanButton->Click();
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(Profile().languageSelectClear);
  EXPECT_TRUE(agree.IsActive());
}

TEST_F(FirstRunTest, AgreeingShowsTheWelcomeTutorialOnce) {
  // The second round repeats the same clicks with the tutorial already marked as shown: the
  // agreement still closes, but no popup may follow.
  for (int round = 0; round < 2; ++round) {
    agree.Open();
    agree.agreeButton->Click();
    EXPECT_FALSE(agree.IsActive());
    EXPECT_TRUE(Profile().agreeClear);
    EXPECT_EQ(TakePopup(), round == 0 ? Text("Tutorial-1") : "") << round;
    EXPECT_TRUE(Profile().IsShowTutorialNum(AgreeView::Tutorial_Number));
  }
}

TEST_F(FirstRunTest, TheNoticeWearsTheColourOfItsNewsAndTheLockHasNoBackKey) {
  notice.SimpleOpen("saved", true);
  EXPECT_EQ(GetText(*notice.displayText), "saved");
  EXPECT_EQ(notice.displayText->color, notice.positiveTextColor);
  // Opened again over the still open notice, so the colour must be set on each opening and not
  // only on the first.
  notice.SimpleOpen("failed", false);
  EXPECT_EQ(notice.displayText->color, notice.negativeTextColor);
  ui.Back();
  EXPECT_FALSE(notice.IsActive());

  lock.InitOpen("loading");
  EXPECT_EQ(GetText(*lock.centerText), "loading");
  // The same back key that has just closed the notice must leave the lock standing.
  ui.Back();
  EXPECT_TRUE(lock.IsActive()) << "only the operation that locked ends the lock";
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A readable stored profile beats the system language in both directions, as in the row with "en"
// on a Korean system. With nothing stored, or with text that does not decode, the system language
// decides.
TEST_F(FirstRunTest, TheTitleSpeaksTheStoredProfilesLanguageOnceThereIsOne) {
  struct Case {
    const char* stored;  // "": nothing stored, "ko"/"en": a profile, "bad": unreadable text
    bool systemKorean;
    bool korean;
  };
  const Case cases[] = {{"", true, true},    {"", false, false},  {"en", true, false},
                        {"ko", false, true}, {"bad", true, true}, {"bad", false, false}};
  for (const Case& c : cases) {
    // Each row starts from an empty store, so a profile saved by an earlier row cannot answer for
    // this one.
    store.DeleteAll();
    const std::string s = c.stored;
    // Written under the key the profile itself is stored by, so the lookup finds text and fails
    // only at decoding it.
    if (s == "bad") store.SetString("UserInfoDataBase", "not a record");
    if (s == "ko" || s == "en") {
      UserInfoDataBase p;
      p.language = s == "ko" ? rules::Language_Korean : rules::Language_English;
      UserDataBase<UserInfoDataBase>::Save(p);
    }
    EXPECT_EQ(TitleLanguageIsKorean(c.systemKorean), c.korean) << s << " " << c.systemKorean;
  }
}

}  // namespace
}  // namespace bw
