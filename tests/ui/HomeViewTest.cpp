/*
 * Exercises the home screen from records to widgets: a test writes stage clears, levels or
 * equipment into the records, opens or refreshes the screen, clicks its buttons and compares popup
 * texts, labels, colours and stage objects. Plain writes to the records redraw nothing, so Open,
 * RefreshView or RefreshMissionPopup has to follow them. Missions form one chain indexed by
 * missionCompleteCount: 0 to 38 are adventure stages, 39 to 48 portal stages, and 49 means
 * finished. The records are static and shared, so the HomeScene built last decides which ones are
 * in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtSprite.h"
#include "data/MissionFormulas.h"
#include "engine/Geometry.h"
#include "engine/ui/Button.h"
#include "tests/ui/HomeTestSupport.h"
#include "ui/HomeMission.h"

namespace bw {
namespace {

using Farcount::BigDouble;
using Seen = std::vector<std::string>;

// Holds one home scene per test. The scene is declared before the reference to its home view,
// because that reference is bound through it.
class HomeViewTest : public ::testing::Test {
 protected:
  test::HomeScene s;
  HomeView& home = *s.home;

  // Opening the screen can raise introductions or the review request; they are dismissed here so
  // that a later Claim returns just the popups of that claim. The panel may already be open, hence
  // the check before opening it.
  void OpenPanel() {
    home.Open();
    s.DismissAll();
    if (!home.missionPopupObj->ActiveSelf()) home.OpenMissionPopup();
  }
  std::string Title() const { return GetText(*home.missionNameText); }
  std::string BarText() const { return GetText(*home.missionBarText); }
  std::string Reward() const { return GetText(*home.missionRewardText); }
  engine::Color ClaimColor() const { return ButtonImage(*home.missionRewardButton)->color; }
  /// Claims and returns the popups that followed.
  Seen Claim() {
    // Clicking the button takes the same path as a player's claim. An empty result means the click
    // raised no popup at all.
    home.missionRewardButton->Click();
    return s.DismissAll();
  }
};

// The cases sit where the chain changes: 5 moves from Forest to Mine, 15 starts the second level,
// 39 starts the portal and 49 is past the end. Portal targets grow by ten, so mission 39 asks for
// 10 and mission 48, nine later, for 100.
TEST_F(HomeViewTest, MissionTitlesFollowTheStageChain) {
  const struct {
    int32_t k;
    const char* title;
  } cases[] = {
      {0, "Forest 1 - 5 클리어"},        {5, "Mine 1 - 25 클리어"},  {6, "Mine 1 - 50 클리어"},
      {7, "Desert 1 - 25 클리어"},       {14, "Snow 1 - 50 클리어"}, {15, "Forest 2 - 25 클리어"},
      {38, "Snow 3 - 50 클리어"},        {39, "Portal - 10 클리어"}, {48, "Portal - 100 클리어"},
      {49, "모든 임무를 달성했습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(HomeMission::MissionTitle(c.k), c.title);
  }
}

// Progress is measured from the mission's base to its target and held between 0 and 1. Mission 38
// runs from 25 to 50 Snow clears, so 45 gives (45 - 25) / 25 = 80%. Mission 8 also starts at 25,
// so 10 Desert clears would be negative and show 0%, while 40 clears against a target of 5 stay at
// 100%.
TEST_F(HomeViewTest, PanelShowsProgressRewardAndClaimColour) {
  const auto* colors = ColorSystem::Inst();
  const struct {
    const char* name;
    int32_t k;
    AreaType area;
    StageLevelType level;
    int64_t
        cleared;  // adventure clears of that area, or portal clears when area is Forest at k >= 39
    const char* bar;
    float fill;
    bool complete;
    // Expected amount as displayed, where the suffix "a" means thousands: "15.000a" is 15000.
    const char* reward;
  } cases[] = {
      {"first mission, 3 of 5", 0, AreaType::Forest, StageLevelType::Level1, 3, "60.00%", 0.6f,
       false, "200"},
      {"first mission met", 0, AreaType::Forest, StageLevelType::Level1, 5, "100.00%", 1.0f, true,
       "200"},
      {"more than asked", 0, AreaType::Forest, StageLevelType::Level1, 40, "100.00%", 1.0f, true,
       "200"},
      {"second mission starts at its base", 1, AreaType::Forest, StageLevelType::Level1, 5,
       "00.00%", 0.0f, false, "700"},
      {"Mine from 0 of 25", 5, AreaType::Mine, StageLevelType::Level1, 10, "40.00%", 0.4f, false,
       "15.000a"},
      {"last adventure mission", 38, AreaType::Snow, StageLevelType::Level3, 45, "80.00%", 0.8f,
       false, "2.000a"},
      {"record behind the chain", 8, AreaType::Desert, StageLevelType::Level1, 10, "00.00%", 0.0f,
       false, "500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scene and records. Building it replaces the static records and
    // destroying it clears them, so the fixture's own s can't be used for records once this loop
    // has run.
    test::HomeScene fresh;
    HomeView& h = *fresh.home;
    fresh.Profile().missionCompleteCount = c.k;
    fresh.Clear(c.area, c.level, c.cleared);
    h.Open();
    fresh.DismissAll();
    h.OpenMissionPopup();
    EXPECT_EQ(GetText(*h.missionBarText), c.bar);
    EXPECT_FLOAT_EQ(h.missionBarImage->fillAmount, c.fill);
    EXPECT_EQ(GetText(*h.missionRewardText), c.reward);
    // The button colour tells the player whether the reward can be claimed, so it has to follow
    // completion and not just a full-looking bar.
    EXPECT_EQ(ButtonImage(*h.missionRewardButton)->color,
              colors->GetActiveColorLightBlue(c.complete));
    EXPECT_EQ(h.missionRewardTypeImage->bitmap,
              SpriteSystem::Inst()->GetMoneyIcon(MissionFormulas::GetMissionRewardType(c.k)));
  }
}

// Both halves expect 50% on purpose. Mission 39 counts 5 of 10 from zero; mission 40 counts (15 -
// 10) / (20 - 10). Had the base been ignored, the second would read 15 / 20 = 75%.
TEST_F(HomeViewTest, PortalMissionsCountFromTheirOwnStart) {
  s.Profile().missionCompleteCount = 39;
  s.Battle().portalNormalStageData().clearStageNum = 5;
  OpenPanel();
  EXPECT_EQ(BarText(), "50.00%");
  s.Profile().missionCompleteCount = 40;  // target 20, counted from 10
  s.Battle().portalNormalStageData().clearStageNum = 15;
  // The panel is already open and the records were changed behind it, so it is redrawn explicitly.
  home.RefreshMissionPopup();
  EXPECT_EQ(Title(), "Portal - 20 클리어");
  EXPECT_EQ(BarText(), "50.00%");
}

TEST_F(HomeViewTest, ClaimsCarryOnAcrossTheCurrencyChange) {
  // Missions 6, 7 and 8 are Mine 50, Desert 25 and Desert 50; 9 (Ruins 25) is not met.
  s.Profile().missionCompleteCount = 6;
  s.Clear(AreaType::Mine, StageLevelType::Level1, 50);
  // Fifty Desert clears meet both mission 7 at 25 and mission 8 at 50, so two claims in a row
  // succeed without further play.
  s.Clear(AreaType::Desert, StageLevelType::Level1, 50);
  OpenPanel();
  // Balances are noted first and compared as differences, so the test doesn't depend on what a new
  // profile starts with.
  const BigDouble money2 = s.Profile().GetMoney(MoneyType::Money2);
  const BigDouble money3 = s.Profile().GetMoney(MoneyType::Money3);
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +50.000a"}));
  EXPECT_EQ(Title(), "Desert 1 - 25 클리어");
  EXPECT_EQ(Reward(), "3.000a");
  EXPECT_EQ(home.missionRewardTypeImage->bitmap,
            SpriteSystem::Inst()->GetMoneyIcon(MoneyType::Money3));
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +3.000a"}));
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +500"}));
  EXPECT_EQ(Title(), "Ruins 1 - 25 클리어");
  // Mission 9 isn't met: the click is refused with a message, and neither the count nor the
  // balances move.
  EXPECT_EQ(Claim(), (Seen{"text:아직 임무를 달성하지 못했습니다."}));
  EXPECT_EQ(s.Profile().missionCompleteCount, 9);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), money2 + BigDouble(50000.0));
  // Missions 7 and 8 pay 3000 and 500 in this currency, 3500 together; mission 6 paid in the other
  // one.
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money3), money3 + BigDouble(3500.0));
  // The currency bar was refreshed with the claims.
  EXPECT_EQ(GetText(*s.money->money3Text), s.Profile().GetMoney(MoneyType::Money3).ToDisplayText());
}

// The portal keeps its own clear count, so the 50 Snow clears that finish mission 38 give mission
// 39 no head start: its bar begins at zero and the claim is refused until ten portal clears are
// recorded.
TEST_F(HomeViewTest, LastAdventureMissionLeadsToThePortal) {
  s.Profile().missionCompleteCount = 38;
  s.Clear(AreaType::Snow, StageLevelType::Level3, 50);
  OpenPanel();
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +2.000a"}));
  EXPECT_EQ(Title(), "Portal - 10 클리어");
  EXPECT_EQ(BarText(), "00.00%");
  EXPECT_EQ(Reward(), "10.000a");
  EXPECT_EQ(Claim(), (Seen{"text:아직 임무를 달성하지 못했습니다."}));
  s.Battle().portalNormalStageData().clearStageNum = 10;
  home.RefreshMissionPopup();
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +10.000a"}));
  EXPECT_EQ(s.Profile().missionCompleteCount, 40);
}

TEST_F(HomeViewTest, RewardIsPaidOnceAndTheFinishedChainDoesNothing) {
  s.Clear(AreaType::Forest, StageLevelType::Level1, 5);
  OpenPanel();
  const BigDouble before = s.Profile().GetMoney(MoneyType::Money2);
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +200"}));
  // The same five clears are the base of mission 1, so the second claim finds no progress and pays
  // nothing. The balance below rises by 200 once.
  EXPECT_EQ(Claim(), (Seen{"text:아직 임무를 달성하지 못했습니다."}));
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money2), before + BigDouble(200.0));

  // Jumps to the last mission, whose claim moves the count to 49 and puts the panel in its
  // finished state.
  s.Profile().missionCompleteCount = 48;
  s.Battle().portalNormalStageData().clearStageNum = 100;
  home.RefreshMissionPopup();
  const BigDouble money3 = s.Profile().GetMoney(MoneyType::Money3);
  EXPECT_EQ(Claim(), (Seen{"item:보상 획득 +55.000a"}));
  EXPECT_EQ(Title(), "모든 임무를 달성했습니다.");
  // The finished state uses a fixed text, "100%", without the two decimals of ordinary progress.
  EXPECT_EQ(BarText(), "100%");
  EXPECT_EQ(Reward(), "MAX");
  EXPECT_FLOAT_EQ(home.missionBarImage->fillAmount, 1.0f);
  EXPECT_EQ(home.missionRewardTypeImage->bitmap,
            SpriteSystem::Inst()->GetMoneyIcon(MoneyType::Money3));
  EXPECT_EQ(ClaimColor(), ColorSystem::Inst()->GetActiveColorLightBlue(true));
  // The button keeps its active colour at the end of the chain, yet a click raises no popup, not
  // even the refusal, and the checks below prove that count and balance stay put.
  EXPECT_EQ(Claim(), Seen{});
  EXPECT_EQ(s.Profile().missionCompleteCount, 49);
  EXPECT_EQ(s.Profile().GetMoney(MoneyType::Money3), money3 + BigDouble(55000.0));
  home.Open();
  // A full bar alone must not light the mark: there is no reward left to collect.
  EXPECT_FALSE(home.missionNewMark->ActiveSelf());
}

// The mark shows that a reward is waiting while the panel is closed. Opening the panel hides the
// mark, and the same button closes the panel again.
TEST_F(HomeViewTest, MissionMarkAndPanelToggle) {
  EXPECT_FALSE(home.missionPopupObj->ActiveSelf());  // hidden by the late start
  home.Open();
  EXPECT_FALSE(home.missionNewMark->ActiveSelf());
  s.Clear(AreaType::Forest, StageLevelType::Level1, 5);
  home.Open();
  EXPECT_TRUE(home.missionNewMark->ActiveSelf());
  home.missionButton->Click();
  EXPECT_FALSE(home.missionNewMark->ActiveSelf());
  EXPECT_TRUE(home.missionPopupObj->ActiveSelf());
  // The panel stays open across openings and is refreshed instead of the mark.
  home.Close();
  // Lowering the clears from 5 to 4 makes a stale panel visible: only a redraw on opening turns
  // 100% into 4 / 5 = 80%.
  s.Clear(AreaType::Forest, StageLevelType::Level1, 4);
  home.Open();
  EXPECT_TRUE(home.missionPopupObj->ActiveSelf());
  EXPECT_EQ(BarText(), "80.00%");
  home.missionButton->Click();
  EXPECT_FALSE(home.missionPopupObj->ActiveSelf());
}

// With tutorial 4 marked as shown, the first claim click brings up tutorial 5 even though the
// claim itself is refused. It comes after the refusal, and the second click no longer shows it.
TEST_F(HomeViewTest, TutorialFiveFollowsTheFirstClaimAttemptAfterFour) {
  s.Profile().AddShowedTutoralNum(4);
  OpenPanel();
  EXPECT_EQ(Claim(), (Seen{"text:아직 임무를 달성하지 못했습니다.", "text:Tutorial-5"}));
  EXPECT_EQ(Claim(), (Seen{"text:아직 임무를 달성하지 못했습니다."}));
}

// The limit is exclusive: level 100 raises nothing and 101 does. Showing the request sets
// reviewClear, which keeps later openings quiet.
TEST_F(HomeViewTest, ReviewIsOfferedOnceAboveLevelOneHundred) {
  s.Profile().level = 100;
  home.Open();
  EXPECT_EQ(s.DismissAll(), Seen{});
  s.Profile().level = 101;
  home.Open();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:ReviewRequest"}));
  EXPECT_TRUE(s.Profile().reviewClear);
  home.Open();
  EXPECT_EQ(s.DismissAll(), Seen{});

  // With the settings' review popup in the scene, that one opens instead.
  test::HomeScene other;
  int reviews = 0;
  // The new scene has new records, so the offer is pending again. The hook replaces the text
  // popup, and two openings must still call it once.
  other.home->openReviewPopup = [&] { ++reviews; };
  other.Profile().level = 150;
  other.home->Open();
  other.home->Open();
  EXPECT_EQ(reviews, 1);
  EXPECT_EQ(other.DismissAll(), Seen{});
}

// Introductions queue up in one opening and are remembered, so reopening adds none. Hint 6
// arriving before hint 3 shows that the order is the table's, not that of the hint numbers.
TEST_F(HomeViewTest, ModeIntroductionsShowOnceEachInTableOrder) {
  for (auto& [entry, built] : home.builtEntries) built = true;  // as when every screen exists
  home.Open();
  EXPECT_EQ(s.DismissAll(), Seen{});
  s.Clear(AreaType::Mine, StageLevelType::Level1, 50);
  s.Clear(AreaType::Ruins, StageLevelType::Level1, 50);
  home.Open();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:PopupHint-1", "text:PopupHint-2", "text:PopupHint-5"}));
  home.Open();
  EXPECT_EQ(s.DismissAll(), Seen{});
  s.Clear(AreaType::Desert, StageLevelType::Level1, 50);
  s.Clear(AreaType::Snow, StageLevelType::Level2, 50);
  // One clear short of 50, so hint 4 has to wait for the next step of the test.
  s.Clear(AreaType::Snow, StageLevelType::Level3, 49);
  home.Open();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:PopupHint-6", "text:PopupHint-3"}));
  s.Clear(AreaType::Snow, StageLevelType::Level3, 50);
  home.Open();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:PopupHint-4"}));
  EXPECT_TRUE(s.Profile().IsShowedContentPopup(HomeView::Daily_Reward_Content_Key));
  for (const char* key : {"DevildomInvasion", "Polymorph", "BossRush", "Servant", "Portal"}) {
    EXPECT_TRUE(s.Profile().IsShowedContentPopup(key)) << key;
  }
}

// Clicking Sorvik opens the hero frame without a popup, while the other entries have no action in
// this scene and answer with the notice. SetEntryAction then replaces the notice for Adventure.
TEST_F(HomeViewTest, EveryEntryAnswers) {
  for (const char* entry : HomeView::Entry_Names) {
    SCOPED_TRACE(entry);
    home.entryButtons.at(entry)->Click();
    if (std::string(entry) == "Sorvik") {
      EXPECT_TRUE(s.sorvik->IsActive());
      s.sorvik->Close();
      EXPECT_EQ(s.DismissAll(), Seen{});
    } else {
      EXPECT_EQ(s.DismissAll(), (Seen{"text:ComingSoonNotice"}));
    }
  }
  int adventures = 0;
  home.SetEntryAction("Adventure", [&] { ++adventures; });
  home.entryButtons.at("Adventure")->Click();
  EXPECT_EQ(adventures, 1);
  EXPECT_EQ(s.DismissAll(), Seen{});
}

// Compares the stage before and after changing equipment. The sword keeps its index and changes
// only its type, so its turn from -135 to -225 degrees comes from the type.
TEST_F(HomeViewTest, RefreshDrawsTheEquippedHero) {
  HomeStage& stage = *home.homeStage;
  home.Open();
  EXPECT_TRUE(stage.Object().ActiveSelf());
  EXPECT_EQ(stage.staffSprite->bitmap, SpriteSystem::Inst()->GetIcon(UpgradeType::Staff, 1));
  EXPECT_FLOAT_EQ(stage.staffSprite->GetTransform().LocalRotation(), 38.861f);
  EXPECT_FLOAT_EQ(stage.swordSprite->GetTransform().LocalRotation(), -135.0f);
  ASSERT_TRUE(stage.homePlayerPolymorph);
  EXPECT_EQ(stage.homePlayerPolymorph->Name(), "Polymorph1");

  UserInfoDataBase& p = s.Profile();
  p.equipStaffType = UpgradeType::PortalStaff;
  p.equipedStaffIdx = 3;
  p.equipSwordType = UpgradeType::PortalSword;
  p.SetEquipedPolymorphIdx(2);
  p.equipedServantIdx = 4;
  home.RefreshView();
  EXPECT_EQ(stage.staffSprite->bitmap, SpriteSystem::Inst()->GetIcon(UpgradeType::PortalStaff, 3));
  EXPECT_FLOAT_EQ(stage.staffSprite->GetTransform().LocalRotation(), -46.861f);
  EXPECT_FLOAT_EQ(stage.swordSprite->GetTransform().LocalRotation(), -225.0f);
  // A tick gives removals made by the refresh a frame to take effect before the children are
  // counted.
  s.ui.scene.Tick(1.0f / 60);
  // The old model is replaced, not kept beside the new one.
  ASSERT_EQ(stage.homePlayerTrans->ChildCount(), 3u);  // staff, sword, model
  EXPECT_EQ(stage.homePlayerPolymorph->Name(), "Polymorph2");
  ASSERT_TRUE(stage.servantObj);
  EXPECT_EQ(stage.servantObj->Name(), "Servant4");
  // The servant is the battle's drawn familiar, not the stand-in orb.
  ASSERT_NE(stage.servantObj->GetComponentInChildren<ArtSprite>(true), nullptr);
  EXPECT_EQ(stage.servantObj->GetComponentInChildren<ArtSprite>(true)->Art(), "Servant/4");

  p.hideWeapon = true;
  // Index 0 means no servant is equipped, so the refresh has to drop the one on the stage.
  p.equipedServantIdx = 0;
  home.RefreshView();
  s.ui.scene.Tick(1.0f / 60);
  EXPECT_FALSE(stage.staffSprite->Object().ActiveSelf());
  EXPECT_FALSE(stage.swordSprite->Object().ActiveSelf());
  // The art hero holds the weapons itself and hides them with the icons.
  ASSERT_TRUE(stage.ShowsArtHero());
  EXPECT_FALSE(stage.homePlayerPolymorph->GetComponentInChildren<ArtSprite>(true)->ShowWeapons());
  EXPECT_FALSE(stage.servantObj);
  home.Close();
  EXPECT_FALSE(stage.Object().ActiveSelf());
}

// The hero's weapon keys are made of item type and index, such as "Icon/Sword_40", and must follow
// the records on opening and on refresh.
TEST_F(HomeViewTest, TheArtHeroHoldsTheEquippedItems) {
  HomeStage& stage = *home.homeStage;
  UserInfoDataBase& p = s.Profile();
  p.equipStaffType = UpgradeType::PortalStaff;
  p.equipedStaffIdx = 150;
  p.equipSwordType = UpgradeType::Sword;
  p.equipedSwordIdx = 40;
  home.Open();
  ASSERT_TRUE(stage.ShowsArtHero());
  auto* hero = stage.homePlayerPolymorph->GetComponentInChildren<ArtSprite>(true);
  EXPECT_EQ(hero->WeaponLook().staff, "Icon/PortalStaff_150");
  EXPECT_EQ(hero->WeaponLook().sword, "Icon/Sword_40");
  // Holding weapons gives a composed figure, distinct from the bare one.
  EXPECT_NE(hero->ShownFigure(), hero->Figure());
  // A new form model (a costume change) holds the same items.
  p.SetEquipedPolymorphIdx(2);
  p.equipedStaffIdx = 2;
  home.RefreshView();
  // The form change replaces the model, so the sprite is looked up again; the earlier pointer
  // belonged to the old one.
  hero = stage.homePlayerPolymorph->GetComponentInChildren<ArtSprite>(true);
  EXPECT_EQ(hero->WeaponLook().staff, "Icon/PortalStaff_2");
}

TEST_F(HomeViewTest, TheCottageStandsWholeClearOfEveryButton) {
  HomeStage& stage = *home.homeStage;
  home.Open();
  ASSERT_TRUE(stage.houseObj);
  const auto* art = stage.houseObj->GetComponent<ArtSprite>();
  ASSERT_NE(art, nullptr);
  ASSERT_TRUE(art->Figure());
  // The figure's world rectangle (left, bottom, width, height) on the home camera: centred on
  // the origin, 100 canvas units per world unit, y down on the canvas.
  const engine::RectF b = art->Figure()->Bounds();
  const engine::Vec3 at = stage.houseObj->GetTransform().Position();
  // The view is 7.2 world units high, so 720 / 7.2 = 100. A point one unit above the origin lands
  // at 360 - 100 = 260 on the canvas, which is why the figure's top edge gives the rectangle's y.
  constexpr float Units = engine::Reference_Height / (2.0f * 3.6f);
  const engine::RectF house{engine::Reference_Width / 2.0f + Units * (at.x + b.x),
                            engine::Reference_Height / 2.0f - Units * (at.y + b.y + b.h),
                            Units * b.w, Units * b.h};
  EXPECT_GE(house.x, 24.0f);
  EXPECT_LE(house.Right(), engine::Reference_Width - 24.0f);
  EXPECT_GE(house.y, 24.0f);
  std::vector<const engine::GameObject*> covers;
  for (const engine::Button* button : home.Object().GetComponentsInChildren<engine::Button>())
    covers.push_back(&button->Object());
  // Guards the loop below: with no buttons found, it would pass without checking anything.
  ASSERT_GT(covers.size(), 8u);
  for (const engine::GameObject* cover : covers) {
    const engine::RectF r = engine::FrameOf(*cover).Screen();
    const engine::RectF overlap = r.Intersect(house);
    // An empty intersection in either direction is enough, so rectangles that merely touch count
    // as clear.
    EXPECT_TRUE(overlap.w == 0.0f || overlap.h == 0.0f)
        << cover->Name() << " covers the cottage at " << overlap.x << "," << overlap.y << " "
        << overlap.w << "x" << overlap.h;
  }
}

// Makes three fellow and two animal objects. Slots count from 0 and companions from 1. A companion
// is hidden both when its record is at level 0, like fellow 2, and when it has no record.
TEST_F(HomeViewTest, CompanionsShowExactlyTheOwnedOnes) {
  HomeStage& stage = *home.homeStage;
  stage.EnsureCompanions(3, 2);
  UserInfoDataBase& p = s.Profile();
  p.GetUpgradeData(UpgradeType::Fellow, 1).level = 2;
  p.GetUpgradeData(UpgradeType::Fellow, 2).level = 0;
  p.GetUpgradeData(UpgradeType::Animal, 1).level = 1;
  home.RefreshView();
  const auto& fellows = p.GetUpgradeDataList(UpgradeType::Fellow);
  for (size_t i = 0; i < stage.fellowObjs.size(); ++i) {
    const bool owned = i < fellows.size() && fellows[i].level > 0;
    EXPECT_EQ(stage.fellowObjs[i]->ActiveSelf(), owned) << "fellow " << i;
  }
  EXPECT_EQ(stage.animalObjs[0]->ActiveSelf(),
            p.GetUpgradeDataList(UpgradeType::Animal)[0].level > 0);
  EXPECT_FALSE(stage.animalObjs[1]->ActiveSelf());
}

// One press does one thing: the first closes the panel without offering to quit, and the second,
// with nothing left to close, makes the offer.
TEST_F(HomeViewTest, TheBackKeyClosesTheMissionPanelBeforeOfferingToQuit) {
  int exitOffers = 0;
  s.ui.escape->hooks.openExitPopup = [&] { ++exitOffers; };
  OpenPanel();
  ASSERT_TRUE(home.missionPopupObj->ActiveSelf());
  s.ui.Back();
  EXPECT_FALSE(home.missionPopupObj->ActiveSelf());
  EXPECT_EQ(exitOffers, 0);
  s.ui.Back();
  EXPECT_EQ(exitOffers, 1);
}

TEST_F(HomeViewTest, EntriesWithoutAScreenStayQuietAndLookLocked) {
  // Every mode that would be introduced is cleared: only those with a screen are introduced.
  s.Clear(AreaType::Mine, StageLevelType::Level1, 50);
  s.Clear(AreaType::Desert, StageLevelType::Level1, 50);
  s.Clear(AreaType::Ruins, StageLevelType::Level1, 50);
  s.Clear(AreaType::Snow, StageLevelType::Level3, 50);
  home.Open();
  // The expected popups are filtered by the same built table the screen uses, so the test holds as
  // entries become built. The pairs must stay in table order because the lists are compared in
  // sequence.
  Seen introduced;
  for (const auto& [entry, hint] :
       {std::pair{"DevildomInvasion", "PopupHint-1"}, std::pair{"Polymorph", "PopupHint-2"},
        std::pair{"DailyReward", "PopupHint-6"}, std::pair{"BossRush", "PopupHint-5"},
        std::pair{"Portal", "PopupHint-4"}}) {
    if (IsHomeEntryBuilt(entry)) introduced.push_back(std::string("text:") + hint);
  }
  EXPECT_EQ(s.DismissAll(), introduced);
  EXPECT_EQ(s.Profile().IsShowedContentPopup("BossRush"), IsHomeEntryBuilt("BossRush"))
      << "kept for when it is built";
  home.ShowAchievementMark();
  EXPECT_TRUE(home.IsAchievementMarkShown()) << "the achievement screen is built";

  const ColorSystem& colors = *ColorSystem::Inst();
  for (const HomeEntry& e : Home_Entries) {
    SCOPED_TRACE(e.name);
    const engine::Button& button = *home.entryButtons.at(e.name);
    const engine::Color back = ButtonImage(button)->color;
    // Comparing both sides as booleans checks two directions at once: an unbuilt entry must look
    // locked, and a built one must not. The flag given to GetLockedColor picks the text colour
    // when true and the background when false.
    EXPECT_EQ(back == colors.GetLockedColor(false), !e.built);
    for (const engine::Text* text : button.Object().GetComponentsInChildren<engine::Text>(true))
      EXPECT_EQ(text->color == colors.GetLockedColor(true), !e.built) << text->text;
  }
}

TEST_F(HomeViewTest, AchievementMarkIsLitOnRequest) {
  // Set by hand so that the result doesn't depend on what the entry table says about this screen.
  home.builtEntries["Achievement"] = true;
  EXPECT_FALSE(home.IsAchievementMarkShown());
  home.ShowAchievementMark();
  EXPECT_TRUE(home.IsAchievementMarkShown());
  EXPECT_TRUE(home.achievementNewMark->ActiveSelf());
}

}  // namespace
}  // namespace bw
