// The settings screen through its real layout: the on/off pairs, the picture option, the
// languages and the links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "services/settings/LinkOpener.h"
#include "tests/services/SettingsFixture.h"

namespace bw {
namespace {

using test::SettingsTest;

// Clicks the settings screen's buttons and then compares everything a click should reach: the
// profile record, the stored preferences, the button colours, the sound system and the popup.
// Reloading and opening links are hooks, so the tests see the calls without a scene change or a
// browser. The link opener's own test stands apart from the screen and starts real child
// processes, which it polls until they have ended.
engine::Color ColorOf(const engine::Ref<engine::Button>& b) {
  return b->Object().GetComponent<engine::Image>()->color;
}

TEST_F(SettingsTest, EachPairStoresItsFlagAndLightsTheChosenButton) {
  struct Case {
    const char* name;
    SettingView::OnOffButtons SettingView::*buttons;
    bool UserInfoDataBase::*field;
  };
  // Pointers to members let one loop body check all four pairs. In each pair, button 0 switches
  // the flag on and button 1 switches it off.
  const Case cases[] = {
      {"music", &SettingView::bgmOnOffButtons, &UserInfoDataBase::soundBgmOn},
      {"effects", &SettingView::soundFxOnOffButtons, &UserInfoDataBase::soundEffectOn},
      {"damage numbers", &SettingView::damageTextOnOffButtons, &UserInfoDataBase::showDamageText},
      {"hide weapons", &SettingView::weaponOnOffButtons, &UserInfoDataBase::hideWeapon}};
  const engine::Color lit = colors.GetActiveColorLightBlue(true);
  const engine::Color dark = colors.GetActiveColorLightBlue(false);
  for (const Case& c : cases) {
    // Starting with off and ending with off crosses both changes, off to on and on to off,
    // whatever value the record began with.
    for (bool on : {false, true, false}) {
      SettingView::OnOffButtons& pair = settings.*c.buttons;
      pair[on ? 0 : 1]->Click();
      EXPECT_EQ(Profile().*c.field, on) << c.name;
      EXPECT_EQ(ColorOf(pair[0]), on ? lit : dark) << c.name << " on button";
      EXPECT_EQ(ColorOf(pair[1]), on ? dark : lit) << c.name << " off button";
    }
  }
  EXPECT_EQ(TakePopup(), "") << "switches need no notice";
}

TEST_F(SettingsTest, SoundSwitchesReachTheSoundSystemAtOnce) {
  // Music has to be playing first; otherwise finding it silent after the switch would prove
  // nothing.
  sound.PlayBgm(sound.homeBgm, 0.2f);
  settings.bgmOnOffButtons[1]->Click();
  EXPECT_FALSE(sound.bgmOn);
  EXPECT_FALSE(sound.BgmPlaying());
  settings.soundFxOnOffButtons[1]->Click();
  EXPECT_FALSE(sound.fxOn);
  sound.PlayOneShot("Hit", 1.0f);
  EXPECT_EQ(audio.OneShotCount(), 0);
  // Switching the music back on must bring the home track back by itself, as no second PlayBgm
  // call is made.
  settings.bgmOnOffButtons[0]->Click();
  EXPECT_TRUE(sound.BgmPlaying());
  EXPECT_EQ(sound.CurrentBgm(), "MusicHome");
}

TEST_F(SettingsTest, ThePictureOptionIsAPreferenceAndAppliesAfterARestart) {
  EXPECT_FALSE(settings.CameraResolutionOn());
  settings.cameraResolutionButtons[0]->Click();
  // The fallback of -1 tells a missing entry apart from a stored 0, which matters for the off
  // button below.
  EXPECT_EQ(store.GetInt("CameraResulutionOn", -1), 1);
  EXPECT_EQ(ColorOf(settings.cameraResolutionButtons[0]), colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(TakePopup(), Text("게임을 완전히 껐다 키면 적용됩니다."));
  settings.cameraResolutionButtons[1]->Click();
  EXPECT_EQ(store.GetInt("CameraResulutionOn", -1), 0);
  EXPECT_EQ(ColorOf(settings.cameraResolutionButtons[1]), colors.GetActiveColorLightBlue(true));
  EXPECT_EQ(Stored().language, UserInfoDataBase{}.language) << "the option is not in the profile";
}

TEST_F(SettingsTest, ANewLanguageIsSavedBeforeTheReloadAndTheSameOneDoesNothing) {
  struct Case {
    int32_t from;
    size_t button;  // Korean, English, Thai, Japanese
    bool changes;
  };
  // Each language is left for others and also pressed again: code 23 belongs to button 0 and code
  // 10 to button 1, so the last two rows change nothing.
  const Case cases[] = {{23, 1, true}, {10, 0, true},  {23, 2, true},
                        {10, 3, true}, {23, 0, false}, {10, 1, false}};
  for (const Case& c : cases) {
    // Emptying the store makes the key's presence afterwards mean that this very press saved the
    // profile.
    store.DeleteAll();
    reloads = 0;
    Profile().language = c.from;
    // A reload must find the new language already stored.
    int32_t storedAtReload = -1;
    // The hook is set anew for each case because it writes to that case's local. It reads the
    // store at the moment of the reload, so a save made afterwards would leave the old language
    // here and fail.
    settings.reloadMainScene = [&] {
      ++reloads;
      storedAtReload = Stored().language;
    };
    settings.languageButtons[c.button]->Click();
    const int32_t code = rules::Language_Codes[c.button];
    EXPECT_EQ(reloads, c.changes ? 1 : 0) << c.from << " -> " << code;
    EXPECT_EQ(store.HasKey("UserInfoDataBase"), c.changes) << c.from << " -> " << code;
    if (c.changes) {
      EXPECT_EQ(storedAtReload, code);
    }
    EXPECT_EQ(Profile().language, code);
  }
}

TEST_F(SettingsTest, ThaiAndJapaneseShowTheEnglishTexts) {
  for (int32_t code : {rules::Language_Thai, rules::Language_Japanese}) {
    // The language is changed directly in the record, with no button or reload, and the next
    // lookup already follows it.
    Profile().language = code;
    EXPECT_EQ(data->FindLocalizationsText("배경음"), "Music") << code;
  }
  Profile().language = rules::Language_Korean;
  EXPECT_EQ(data->FindLocalizationsText("배경음"), "배경음");
}

TEST_F(SettingsTest, LinksOpenTheirAddressesAndAFailedBrowserIsToldNotWaitedFor) {
  settings.links = {"https://a.example/terms", "https://a.example/privacy", "https://a.example/s"};
  settings.ButtonTermsOfUse();
  settings.ButtonPrivacyPolicy();
  settings.ButtonReview();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/terms",
                                              "https://a.example/privacy", "https://a.example/s"}));
  EXPECT_EQ(TakePopup(), "");
  // The fixture's link hook returns this text, and a text that is not empty means the browser did
  // not start.
  linkError = "xdg-open could not be started";
  settings.ButtonTermsOfUse();
  EXPECT_EQ(TakePopup(), Text("브라우저를 열 수 없습니다."));
}

TEST(LinkOpener, StartsWithoutAShellAndReportsFailuresWithoutWaiting) {
  struct Case {
    const char* program;
    const char* url;
    bool startFails;
    int failures;  // reported once the child has ended
  };
  // Failures arrive in two ways. A program that cannot be started, or text that is no address, is
  // reported by Open at once. A program that starts but ends with an error, like "false", gives an
  // empty error first and is counted by a later poll.
  const Case cases[] = {
      {"true", "https://a.example/", false, 0},
      {"false", "https://a.example/", false, 1},
      {"no-such-opener-for-brambleway", "https://a.example/", true, 0},
      // Shell syntax stays one plain argument: nothing is run, "true" just succeeds.
      {"true", "https://a.example/$(touch${IFS}/tmp/bw-link-test)", false, 0},
      {"true", "not an address", true, 0},
  };
  // A file left by an earlier run would make the last check fail for no reason.
  std::remove("/tmp/bw-link-test");
  for (const Case& c : cases) {
    LinkOpener opener(c.program);
    const std::string error = opener.Open(c.url);
    EXPECT_EQ(!error.empty(), c.startFails) << c.program << " " << c.url << ": " << error;
    int failures = 0;
    // The wait is bounded at 400 rounds of 5 ms, about two seconds, and stops as soon as no child
    // is being watched.
    for (int i = 0; i < 400 && opener.Watching(); ++i) {
      failures += opener.PollFailures(SteadySeconds());
      if (!opener.Watching()) break;
      usleep(5000);
    }
    // When nothing was started the loop never runs, and this is the only poll, which must then
    // report 0.
    failures += opener.PollFailures(SteadySeconds());
    EXPECT_EQ(failures, c.failures) << c.program;
  }
  EXPECT_NE(access("/tmp/bw-link-test", F_OK), 0) << "the address reached a shell";
}

}  // namespace
}  // namespace bw
