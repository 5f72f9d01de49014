/*
 * Builds the real HUD from its layout over a test battle and checks its texts, bars, colours and
 * buttons. The tests put values into the hero or user data, call a refresh method and read the
 * widgets. Button clicks go the other way, from the HUD into the battle or the user data. The
 * battle still reports to the recording display of the battle tests, so a test calls the HUD
 * itself where the display would have passed a change on.
 */
#include <gtest/gtest.h>

#include <regex>

#include "BattleTestSupport.h"
#include "battle/BattleHudView.h"
#include "data/StageFormulas.h"
#include "engine/ui/RectTransform.h"
#include "ui/LayoutLoader.h"
#include "ui/SpriteSystem.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

/// The battle scene of the battle tests with the HUD built from its layout over it.
struct HudFixture : ::testing::Test, BattleFixture {
  LayoutLoader layouts;
  BattleHudView* hud = nullptr;
  SpriteSystem* sprites = nullptr;

  // The BattleFixture base is constructed before this body runs, so the battle and its scene
  // already exist. The scene owns the objects made here, and the fixture keeps plain pointers to
  // them.
  HudFixture() {
    engine::Scene& scene = battle->GetScene();
    sprites = &scene.CreateObject("SpriteSystem").AddComponent<SpriteSystem>();
    engine::GameObject& canvas = scene.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    hud = &layouts.BuildView<BattleHudView>(scene, "BattleHudView", &canvas);
    // The link is set by hand; the HUD's buttons and refreshes work on this battle.
    hud->battleView = &View();
  }
  // Slots are numbered from 1 and children from 0, so slot 1 is child 0. Passing 0 would wrap
  // round to a huge index.
  engine::GameObject& Slot(int slot) {
    return hud->skillIconsRootTrans->Child(static_cast<size_t>(slot - 1));
  }
  // Within a slot, child 0 is the frame and child 1 the cost text, while the icon is the image on
  // the slot itself. Reordering the children in the layout breaks these helpers.
  Sprite FrameOf(int slot) { return Slot(slot).Child(0).GetComponent<engine::Image>()->bitmap; }
  std::string CostOf(int slot) { return Slot(slot).Child(1).GetComponent<engine::Text>()->text; }
  engine::Image& IconOf(int slot) { return *Slot(slot).GetComponent<engine::Image>(); }
};

}  // namespace

// Halves round up as the decimal number reads. The double for 2.675 lies slightly below that
// value, so plain two-digit formatting would give 2.67 where 2.68 is expected.
TEST(BattleHudFormat, PercentsRoundLikeTheDisplayedNumbers) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.00"},     {12.345, "12.35"},      {2.675, "2.68"}, {99.995, "100.00"},
      {100.0, "100.00"}, {0.004, "0.00"},        {0.005, "0.01"}, {100.0 / 3, "33.33"},
      {7.1, "7.10"},     {1234.5678, "1234.57"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(BattleHudView::FormatPercent(value), text) << value;
}

TEST_F(HudFixture, ExperienceBarShowsProgressAndMaxAtTheCap) {
  Start();
  Hero().maxExp = BigDouble(1000.0);
  Info().curExp = BigDouble(0.0);
  hud->RefreshExpBar();
  // Zero is written without decimals, unlike other shares such as 12.35%.
  EXPECT_EQ(hud->expText->text, "0%");
  EXPECT_EQ(hud->expBarImage->fillAmount, 0.0f);

  Info().curExp = BigDouble(123.45);
  hud->RefreshExpBar();
  EXPECT_EQ(hud->expText->text, "12.35%");
  // The text is rounded but the bar is not: 123.45 / 1000 fills 0.12345.
  EXPECT_NEAR(hud->expBarImage->fillAmount, 0.12345f, 1e-6);

  Info().level = StageFormulas::GetMaxPlayerLevel();
  Info().curExp = BigDouble(0.0);
  // At the cap there is no next level and the maximum is zero, so the HUD has to show MAX and a
  // full bar instead of dividing by it.
  Hero().maxExp = BigDouble(0.0);
  hud->RefreshPlayerStat();
  EXPECT_EQ(hud->expText->text, "MAX");
  EXPECT_EQ(hud->expBarImage->fillAmount, 1.0f);
  EXPECT_EQ(hud->levelText->text, "Lv." + std::to_string(StageFormulas::GetMaxPlayerLevel()));

  // The portal level has no cap: its progress shows even with the hero at the cap.
  View().battleSystemType = BattleSystemType::Portal;
  Progress().plevel = 7;
  Progress().plevelExp = BigDouble(50.0);
  // In portal mode the hero's maxExp is the target for the portal experience: 50 / 200 gives
  // 25.00%.
  Hero().maxExp = BigDouble(200.0);
  hud->RefreshPlayerStat();
  EXPECT_EQ(hud->expText->text, "25.00%");
  EXPECT_EQ(hud->levelText->text, "PLv.7");
  // The colour is a separate call; it has to work in both directions, or the bar would keep the
  // portal colour.
  hud->SetExpBarPortalColor(true);
  EXPECT_EQ(hud->expBarImage->color, hud->portalLevelBarColor);
  hud->SetExpBarPortalColor(false);
  EXPECT_EQ(hud->expBarImage->color, hud->normalLevelBarColor);
}

TEST_F(HudFixture, ManaBarShowsTheShareOfThePool) {
  Start();
  Hero().maxMp = BigDouble(1000.0);
  Hero().curMp = BigDouble(0.0);
  hud->RefreshMpBar();
  EXPECT_EQ(hud->mpText->text, "0%");
  EXPECT_EQ(hud->mpBarImage->fillAmount, 0.0f);
  // 250 of 1000 is a quarter, shown as 25.00% and a fill of 0.25.
  Hero().curMp = BigDouble(250.0);
  hud->RefreshMpBar();
  EXPECT_EQ(hud->mpText->text, "25.00%");
  EXPECT_FLOAT_EQ(hud->mpBarImage->fillAmount, 0.25f);
}

TEST_F(HudFixture, PotionWorksOncePerStageAndShowsWhenItIsSpent) {
  SetStat(StatType::ManaPotion, 30);
  Start();
  hud->RefreshManaPotion();
  EXPECT_EQ(hud->manaPotionText->text, "30%");
  EXPECT_EQ(hud->manaPotionImage->color.a, 1.0f);

  Hero().curMp = BigDouble(100.0);
  hud->manaPotionButton->Click();
  EXPECT_TRUE(View().usedManaPotion);
  const BigDouble after = Hero().curMp;
  EXPECT_GT(after, BigDouble(100.0));
  // The battle asks the display to show the spent potion.
  hud->ShowManaPotionUsed();
  EXPECT_EQ(hud->manaPotionImage->color.a, 0.5f);
  EXPECT_EQ(hud->manaPotionText->color.a, 0.5f);

  // Set well below the pool so that a second refill would be visible.
  Hero().curMp = BigDouble(10.0);
  hud->manaPotionButton->Click();  // the second press of the stage does nothing
  EXPECT_EQ(Hero().curMp, BigDouble(10.0));

  // The battle's used flag and the dimmed look are separate states, so a new stage has to reset
  // both.
  View().ResetManaPotion();
  hud->ResetManaPotion();
  EXPECT_FALSE(View().usedManaPotion);
  EXPECT_EQ(hud->manaPotionImage->color.a, 1.0f);
  EXPECT_EQ(hud->manaPotionText->color.a, 1.0f);
}

TEST_F(HudFixture, SlotsShowIconsCostsAndTheSelectedFrame) {
  // Levels belong to the magic, not to the slot. Clearing all ten first leaves just the magics
  // placed in slots 1 and 3 learned.
  for (int m = 1; m <= 10; ++m) Info().GetUpgradeData(UpgradeType::Magic, m).level = 0;
  Info().GetUpgradeData(UpgradeType::Magic, Info().GetPlacedMagicNum(1)).level = 1;
  Info().GetUpgradeData(UpgradeType::Magic, Info().GetPlacedMagicNum(3)).level = 2;
  Info().lastSelectSlotNum = 1;
  Start();
  Hero().maxMp = BigDouble(200.0);
  // skillMps counts from 0, so slot 1 is entry 0 and slot 3 is entry 2.
  Hero().skillMps[0] = BigDouble(30.0);  // 15 % of the pool
  Hero().skillMps[2] = BigDouble(0.5);   // 0.25 % rounds up to 1 %
  hud->RefreshSkillIcons();

  for (int s = 1; s <= 8; ++s) {
    EXPECT_EQ(IconOf(s).bitmap,
              sprites->GetUIIcon("Magic-" + std::to_string(Info().GetPlacedMagicNum(s))))
        << s;
  }
  EXPECT_EQ(CostOf(1), "-15%");
  EXPECT_EQ(CostOf(3), "-1%");
  // Frame 2 marks the selected slot, frame 1 a learned one and frame 3 a locked one.
  EXPECT_EQ(FrameOf(1), sprites->GetUIIcon("Portrait_frame 2"));
  EXPECT_EQ(FrameOf(3), sprites->GetUIIcon("Portrait_frame 1"));
  EXPECT_EQ(IconOf(1).color, (engine::Color{1, 1, 1, 1}));
  // A magic that is not learned: grey, the locked frame and no cost.
  EXPECT_EQ(FrameOf(2), sprites->GetUIIcon("Portrait_frame 3"));
  EXPECT_EQ(CostOf(2), "");
  EXPECT_EQ(IconOf(2).color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  // Selecting: a locked slot and the selected slot change nothing; a learned one moves the frame.
  Slot(2).GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Info().lastSelectSlotNum, 1);
  Slot(3).GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Info().lastSelectSlotNum, 3);
  // Both frames have changed without another RefreshSkillIcons from the test, so the click itself
  // must redraw the old slot as well as the new one.
  EXPECT_EQ(FrameOf(3), sprites->GetUIIcon("Portrait_frame 2"));
  EXPECT_EQ(FrameOf(1), sprites->GetUIIcon("Portrait_frame 1"));
}

TEST_F(HudFixture, AutomaticAttackButtonTogglesAndDims) {
  Start();
  Info().autoAttack = true;
  hud->RefreshAutoAttack();
  EXPECT_EQ(hud->autoAttackImage->color.a, 1.0f);
  // A click changes the setting and the look together; no refresh is called in between.
  hud->autoAttackButton->Click();
  EXPECT_FALSE(Info().autoAttack);
  EXPECT_EQ(hud->autoAttackImage->color.a, 0.5f);
  hud->autoAttackButton->Click();
  EXPECT_TRUE(Info().autoAttack);
  EXPECT_EQ(hud->autoAttackImage->color.a, 1.0f);
}

TEST_F(HudFixture, GiveUpButtonEndsThePlayingBattleAsALoss) {
  Start();
  hud->giveupButton->Click();
  EXPECT_FALSE(View().battlePlaying);
  // The result of giving up is there at once, without the one second wait that follows a time-out.
  ASSERT_EQ(display.results.size(), 1u);
  EXPECT_FALSE(display.results[0].win);
  hud->giveupButton->Click();  // nothing to give up any more
  EXPECT_EQ(display.results.size(), 1u);
}
