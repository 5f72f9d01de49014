/*
 * Checks which sounds the game starts, and when, by counting starts by clip name on an audio
 * backend that plays nothing. The fixture puts a SoundSystem into a scene with fixed frames; tests
 * request sounds, advance the scene where a repeat window matters, and compare the counters. The
 * profile's music and effect switches take effect through the refresh calls that follow them. The
 * button tests go the whole way from a click through ButtonSound to the sound system, and the last
 * test renders the magic sound designs without any scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/GameSounds.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "save/UserInfoDataBase.h"
#include "ui/ButtonSound.h"
#include "ui/SoundSystem.h"

using namespace bw;

namespace {

// A scene of 0.02 s frames, each one fixed step, holding the sound system.
struct SoundFixture : ::testing::Test {
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Main");
  engine::HeadlessAudio audio;
  // Not owned: the scene owns the component, and SetUp points this at the newest one.
  SoundSystem* sound = nullptr;

  void SetUp() override {
    // A fresh profile for each test, so a switch turned off in one does not silence the next.
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    scene->Clock().SetFixedDeltaTime(0.02f);
    // Frame and fixed step have the same length, so n frames are n physics steps and either kind
    // of window can be counted in frames.
    scene->FixedSteps().SetStepSeconds(0.02f);
    sound = &scene->CreateObject("SoundSystem").AddComponent<SoundSystem>(&audio);
    sound->LateStart();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Tick(0.02f);
  }
};

}  // namespace

TEST_F(SoundFixture, MusicSwitchesOnlyWhenTheTrackDiffers) {
  sound->PlayBgm(sound->homeBgm, 0.2f);
  EXPECT_EQ(sound->CurrentBgm(), "MusicHome");
  EXPECT_TRUE(sound->BgmPlaying());
  EXPECT_EQ(sound->BgmStarts(), 1);

  sound->PlayBgm(sound->homeBgm, 0.5f);  // the same track goes on, only louder
  EXPECT_EQ(sound->BgmStarts(), 1);
  EXPECT_FLOAT_EQ(sound->BgmVolume(), 0.5f);

  sound->PlayBgm(sound->normalBattleBgm, 0.4f);
  EXPECT_EQ(sound->CurrentBgm(), "MusicBattle");
  EXPECT_EQ(sound->BgmStarts(), 2);

  sound->PlayBgm("", 0.9f);  // ignored
  EXPECT_EQ(sound->CurrentBgm(), "MusicBattle");
  // An empty name changes nothing at all: the volume stays at 0.4 and does not become 0.9.
  EXPECT_FLOAT_EQ(sound->BgmVolume(), 0.4f);
}

TEST_F(SoundFixture, MusicFollowsTheProfileSwitch) {
  sound->PlayBgm(sound->homeBgm, 0.2f);
  UserInfoDataBase::Inst().soundBgmOn = false;
  // The test writes the profile flag directly, so the sound system has to be told to read it
  // again.
  sound->RefreshBgmOnOf();
  EXPECT_FALSE(sound->BgmPlaying());
  sound->PlayBgm(sound->bossBattleBgm, 0.4f);  // switched, but silent
  EXPECT_FALSE(sound->BgmPlaying());
  EXPECT_EQ(sound->CurrentBgm(), "MusicBoss");
  UserInfoDataBase::Inst().soundBgmOn = true;
  // The track requested while the music was off was remembered, so switching it on starts the boss
  // music and not the home music heard before.
  sound->RefreshBgmOnOf();
  EXPECT_TRUE(sound->BgmPlaying());
  EXPECT_EQ(sound->CurrentBgm(), "MusicBoss");
}

TEST_F(SoundFixture, GuardedSoundsStartOncePerWindow) {
  // Requests of one clip at frame numbers (0.02 s apart): whether each starts.
  struct Request {
    int frame;
    bool plays;
  };
  struct Case {
    bool longDelay;
    std::vector<Request> requests;
  };
  const Case cases[] = {
      // Two physics steps.
      {false, {{0, true}, {0, false}, {1, false}, {2, true}, {3, false}, {4, true}}},
      // 0.1 seconds.
      {true, {{0, true}, {1, false}, {3, false}, {4, false}, {5, true}, {6, false}, {10, true}}},
  };
  for (const Case& c : cases) {
    // This adds another sound system to the same scene and points sound at it, so each case begins
    // without guards. The scene's time runs on, so the frames in the table count from the start of
    // the case.
    SetUp();
    int frame = 0;
    int played = sound->PlayCount("Hit");
    for (const Request& r : c.requests) {
      // Advances only the difference, which is nothing for two requests in the same frame. In the
      // long case 0.1 s is five frames: frame 4 is refused and frame 5 plays, so a refused request
      // does not extend the window.
      Frames(r.frame - frame);
      frame = r.frame;
      sound->PlayNotDuplicateOneShot("Hit", 1.0f, c.longDelay);
      const int now = sound->PlayCount("Hit");
      EXPECT_EQ(now - played, r.plays ? 1 : 0)
          << (c.longDelay ? "long" : "short") << " window, frame " << r.frame;
      played = now;
    }
  }
}

TEST_F(SoundFixture, DifferentClipsOverlapFreely) {
  sound->PlayNotDuplicateOneShot("Hit", 1.0f, true);
  sound->PlayNotDuplicateOneShot("Death", 1.0f, true);
  // Cast and impact of magic 3 are different clips, so neither blocks the other; the repeat below
  // asks for the cast again in the same frame and is refused.
  sound->PlayAttackSound(3, true);
  sound->PlayAttackSound2(3, true);
  EXPECT_EQ(sound->TotalPlays(), 4);
  sound->PlayAttackSound(3, true);
  EXPECT_EQ(sound->TotalPlays(), 4);
}

TEST_F(SoundFixture, WithEffectsOffNothingPlaysAndNoGuardCounts) {
  UserInfoDataBase::Inst().soundEffectOn = false;
  sound->RefreshSoundOnOff();
  sound->PlayOneShot("Hit", 1.0f);
  sound->PlayNotDuplicateOneShot("Hit", 1.0f, false);
  sound->PlayDieSound(0.7f);
  sound->PlayAttackSound(1, false);
  sound->PlayDefaultButtonSound(0.7f);
  EXPECT_EQ(sound->TotalPlays(), 0);
  // A suppressed request must leave no mark, or it could hold back the first real sound after
  // effects are switched on again.
  EXPECT_TRUE(sound->duplicateAudioCounts.empty());
  EXPECT_EQ(audio.OneShotCount(), 0);
}

TEST_F(SoundFixture, MagicSoundsAreTheMagicsOwnAndChildrenOnlyWhereThereAreChildren) {
  for (int m = 1; m <= 10; ++m) {
    sound->PlayAttackSound(m, false);
    sound->PlayAttackSound2(m, false);
    // Asked for every magic, but only 4, 8 and 10 have a clip here; for the others the call plays
    // nothing.
    sound->PlayAttackSound3(m, false);
    EXPECT_EQ(sound->PlayCount("Magic" + std::to_string(m) + "Cast"), 1) << m;
    EXPECT_EQ(sound->PlayCount("Magic" + std::to_string(m) + "Impact"), 1) << m;
    const bool child = m == 4 || m == 8 || m == 10;
    EXPECT_EQ(sound->PlayCount("Magic" + std::to_string(m) + "Child"), child ? 1 : 0) << m;
  }
  sound->PlayAttackSound(0, false);  // out of range: nothing
  sound->PlayAttackSound(11, false);
  // Ten casts, ten impacts and three child sounds make 23; the two calls out of range add none.
  EXPECT_EQ(sound->TotalPlays(), 23);
}

TEST_F(SoundFixture, EveryClipOfTheSystemIsASoundWeCanMake) {
  std::vector<std::string> clips{
      sound->defaultButtonSound, sound->homeBgm,     sound->normalBattleBgm, sound->bossBattleBgm,
      sound->advancedBattleBgm,  sound->resultSound, sound->successSound,    sound->failedSound,
      sound->upgradeSound,       sound->dieSound,    sound->levelUpSound,    sound->manaPotionSound,
      sound->enemyHitCriSound};
  clips.insert(clips.end(), sound->enemyHitSounds.begin(), sound->enemyHitSounds.end());
  for (const auto* list : {&sound->attackSounds, &sound->attackSounds2, &sound->attackSounds3}) {
    for (const std::string& c : *list) {
      // Some magics have no child sound, so entries without a name are left out of the check.
      if (!c.empty()) clips.push_back(c);
    }
  }
  for (const std::string& c : clips) EXPECT_TRUE(SoundBank::Known(c)) << c;
  // The counter-check: a lookup that accepted every name would pass the loop above.
  EXPECT_FALSE(SoundBank::Known("NoSuchSound"));
}

TEST_F(SoundFixture, TheHeadlessBackendRendersNothing) {
  sound->PlayBgm(sound->homeBgm, 0.2f);
  for (int m = 1; m <= 10; ++m) sound->PlayAttackSound(m, false);
  EXPECT_EQ(sound->Bank().LoadedCount(), 0u) << "no device: no clip is synthesised";
  // The sound system reports its music as playing from its own state, as the first test shows,
  // while the backend underneath has started nothing.
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(SoundFixture, ButtonsPlayTheirOwnSoundOrTheDefault) {
  engine::GameObject& plain = scene->CreateObject("Plain");
  auto& plainButton = plain.AddComponent<engine::Button>();
  // Added without arguments, the component falls back to the system's default button sound.
  plain.AddComponent<ButtonSound>();
  engine::GameObject& coin = scene->CreateObject("Coin");
  auto& coinButton = coin.AddComponent<engine::Button>();
  coin.AddComponent<ButtonSound>("Coin", 0.5f);
  plainButton.Click();
  coinButton.Click();
  EXPECT_EQ(sound->PlayCount(sound->defaultButtonSound), 1);
  EXPECT_EQ(sound->PlayCount("Coin"), 1);
}

TEST_F(SoundFixture, CopiedButtonsPlayTheirOwnSoundOncePerClick) {
  // A hidden template under a parent (as the screens keep them), copied the way templates
  // and pools copy: every copy plays its own clip, once, and the template stays silent.
  engine::GameObject& holder = scene->CreateObject("Holder");
  engine::GameObject& tmpl = scene->CreateObject("Template", &holder);
  engine::GameObject& cell = scene->CreateObject("Cell", &tmpl);
  cell.AddComponent<engine::Button>();
  cell.AddComponent<ButtonSound>("Coin", 0.5f);
  int viewClicks = 0;  // a listener of no component (a screen binding) stays on every copy
  cell.GetComponent<engine::Button>()->AddListener([&viewClicks] { ++viewClicks; });
  tmpl.SetActive(false);

  engine::GameObject& first = scene->Instantiate(tmpl);
  first.SetActive(true);
  // The source has already been awake, so its button carries a live sound listener. If the copy
  // kept that one beside its own, a click would play twice.
  engine::GameObject& second = scene->Instantiate(first);  // a copy of a shown, awake copy
  second.SetName("Second");
  engine::GameObject& other = scene->Instantiate(tmpl);
  // Changed while the copy is still hidden, and on this copy alone; the template keeps "Coin".
  other.FindChild("Cell")->GetComponent<ButtonSound>()->otherSound = "Gem";
  other.SetActive(true);

  struct Case {
    engine::GameObject* root;
    const char* clip;
  };
  for (const Case& c : {Case{&first, "Coin"}, Case{&second, "Coin"}, Case{&other, "Gem"}}) {
    SCOPED_TRACE(c.root->Name());
    // The counters run on through all three cases, so each click is measured against values read
    // just before it.
    const int coin = sound->PlayCount("Coin"), gem = sound->PlayCount("Gem"), views = viewClicks;
    c.root->FindChild("Cell")->GetComponent<engine::Button>()->Click();
    // Both clips are summed, so a second sound from either the copy's source or the copy itself
    // would show as 2.
    EXPECT_EQ(sound->PlayCount("Coin") + sound->PlayCount("Gem") - coin - gem, 1)
        << "one sound per click";
    EXPECT_EQ(sound->PlayCount(c.clip) - (std::string(c.clip) == "Coin" ? coin : gem), 1)
        << "its own clip";
    EXPECT_EQ(viewClicks - views, 1);
  }
}

TEST(GameSounds, EachMagicHasItsOwnCastAndImpact) {
  std::vector<std::vector<int16_t>> casts;
  for (int m = 1; m <= 10; ++m) {
    for (auto kind : {engine::MagicSoundKind::Cast, engine::MagicSoundKind::Impact,
                      engine::MagicSoundKind::Child}) {
      auto design = engine::MagicSoundDesign(m, kind);
      // Each magic has a design for all three kinds, even where the sound system never plays a
      // child sound.
      ASSERT_TRUE(design.has_value());
      const engine::PcmClip clip = engine::RenderSound(*design, 8000);
      EXPECT_FALSE(clip.Empty()) << engine::MagicSoundName(m, kind);
      EXPECT_LT(clip.DurationSeconds(), 1.0) << engine::MagicSoundName(m, kind);
      if (kind == engine::MagicSoundKind::Cast) casts.push_back(clip.samples);
    }
  }
  // Compares each pair once, 45 for ten magics; starting at a + 1 avoids comparing a cast with
  // itself.
  for (size_t a = 0; a < casts.size(); ++a) {
    for (size_t b = a + 1; b < casts.size(); ++b)
      EXPECT_NE(casts[a], casts[b]) << a + 1 << " and " << b + 1;
  }
  EXPECT_FALSE(engine::MagicSoundDesign(0, engine::MagicSoundKind::Cast).has_value());
  EXPECT_TRUE(engine::IsMusicSound("MusicAdvanced"));
  EXPECT_FALSE(engine::IsMusicSound("Magic1Cast"));
}
