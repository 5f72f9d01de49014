/*
 * Plays through the stage selection screens as a player would: buttons are found by their layout
 * path and clicked, and the tests then read colours, locks, popups, profile flags and recorded
 * battles. The area screen leads to the normal stage screen or the boss screen, and closing either
 * brings the area screen back. Starting a battle closes the stage screens and the home screen
 * instead. Progress is set in the profile before a screen opens, since it decides which stages are
 * open.
 */
#include <gtest/gtest.h>

#include "tests/support/Shorthand.h"
#include "tests/ui/StageScreensTestSupport.h"

namespace bw {
namespace {

using test::F;
using test::L1;
using test::L2;
using test::M;
// Both paths end in a slash so that a button's name can be appended directly. They must follow the
// names in the layout.
constexpr const char* Stages = "RootView/Panel/StageLevelBack/Stages/";
constexpr const char* Options = "RootView/Panel/AutoBattle/Options/";

class NormalStageSelectViewTest : public ::testing::Test {
 protected:
  // An open stage has the "on" blue and a locked one the "off" blue, so the colour tells the state
  // of the button.
  engine::Color StageColor(int stage) {
    auto* b = FindBelow<engine::Button>(s.normal->Object(),
                                        std::string(Stages) + "Stage" + std::to_string(stage));
    return ButtonImage(*b)->color;
  }
  engine::Color Blue(bool on) { return ColorSystem::Inst()->GetToggleButtonColorBlue(on); }

  test::StageScene s;
};

TEST_F(NormalStageSelectViewTest, ButtonsOfferEveryFifthStageAndOpenOnceTheStageBeforeIsCleared) {
  // Five cleared stages open stage 6, whose predecessor is 5. Stage 11 would need 10 cleared, so
  // it stays locked. The buttons run 1, 6, 11 and so on, with stage 46 among them.
  s.Clear(F, BattleModeType::Normal, L1).clearStageNum = 5;
  s.area->Open(F);
  test::StageScene::Click(*s.area, "RootView/Panel/NormalStageButton");
  ASSERT_TRUE(s.normal->IsActive());
  EXPECT_FALSE(s.area->IsActive());
  EXPECT_EQ(test::StageScene::TextAt(*s.normal, std::string(Stages) + "Stage46/Label"), "46");
  EXPECT_EQ(StageColor(1), Blue(true));
  EXPECT_EQ(StageColor(6), Blue(true));
  EXPECT_EQ(StageColor(11), Blue(false));
  EXPECT_FALSE(test::StageScene::ShownAt(*s.normal, std::string(Stages) + "Stage6/Lock"));
  EXPECT_TRUE(test::StageScene::ShownAt(*s.normal, std::string(Stages) + "Stage11/Lock"));
}

TEST_F(NormalStageSelectViewTest, ALockedStageIsRefusedWithTheStageHint) {
  s.Clear(F, BattleModeType::Normal, L1).clearStageNum = 5;
  s.normal->Open(F);
  test::StageScene::Click(*s.normal, std::string(Stages) + "Stage11");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:StageHint-1"});
  // A refusal leaves everything in place: no battle is recorded, the screen stays and home is not
  // closed.
  EXPECT_TRUE(s.battles.empty());
  EXPECT_TRUE(s.normal->IsActive());
  EXPECT_EQ(s.homeClosed, 0);
}

TEST_F(NormalStageSelectViewTest, AnOpenStageStartsTheBattleAndClosesTheScreensAndHome) {
  // Progress belongs to an area, a mode and a level together. It is set for level 2 here, so that
  // level has to be chosen before stage 6 counts as open.
  s.Clear(M, BattleModeType::Normal, L2).clearStageNum = 5;
  s.normal->Open(M);
  s.normal->ButtonLevelSelect(2);
  test::StageScene::Click(*s.normal, std::string(Stages) + "Stage6");
  ASSERT_EQ(s.battles.size(), 1u);
  EXPECT_EQ(s.battles[0],
            (test::StartedBattle{BattleSystemType::Adventure, BattleModeType::Normal, M, L2, 6}));
  EXPECT_EQ(s.normal->curSelectStageIdx, 6);
  EXPECT_FALSE(s.normal->IsActive());
  EXPECT_FALSE(s.area->IsActive());
  EXPECT_EQ(s.homeClosed, 1);
  // No popup came up on the way into battle.
  EXPECT_EQ(s.Showing(), "hidden");
}

TEST_F(NormalStageSelectViewTest, LevelAndStageChoicesOutsideTheirRangesChangeNothing) {
  s.normal->Open(F);
  for (int level : {0, 4, -1}) {
    s.normal->ButtonLevelSelect(level);
    EXPECT_EQ(s.normal->curSelectLevel, L1) << level;
  }
  // These numbers are dropped without a word, unlike a locked stage, which brings up a hint. The
  // value 51 is the next step of five after 46.
  for (int64_t stage : {0, -5, 51}) {
    s.normal->ButtonStageSelect(stage);
    EXPECT_TRUE(s.battles.empty()) << stage;
  }
  EXPECT_EQ(s.Showing(), "hidden");
  // The level buttons pick levels 1 to 3, and the chosen level stays for the next visit.
  test::StageScene::Click(*s.normal, "RootView/Panel/LevelButtons/Level3");
  // The choice survives closing and reopening the screen, so the battle started below is at level
  // 3 although the level was not picked again.
  EXPECT_EQ(s.normal->curSelectLevel, StageLevelType::Level3);
  test::StageScene::Click(*s.normal, "RootView/Panel/CloseButton");
  EXPECT_TRUE(s.area->IsActive());
  s.normal->Open(F);
  EXPECT_EQ(s.normal->curSelectLevel, StageLevelType::Level3);
  EXPECT_EQ(ButtonImage(*FindBelow<engine::Button>(s.normal->Object(),
                                                   "RootView/Panel/LevelButtons/Level3"))
                ->color,
            Blue(true));
  // Stage 1 of a level never played is always open.
  test::StageScene::Click(*s.normal, std::string(Stages) + "Stage1");
  ASSERT_EQ(s.battles.size(), 1u);
  EXPECT_EQ(s.battles[0].level, StageLevelType::Level3);
}

TEST_F(NormalStageSelectViewTest, AutomaticBattleOptions) {
  // One click and the state expected after it. The flags are those of the whole profile, not just
  // the one the button stands for.
  struct Step {
    const char* button;
    bool retry, area, level, potion;
    const char* popup;  // nullptr: none
  };
  // The steps build on each other, so their order matters. Options 2 and 3 are refused at first,
  // then accepted once option 1 is on. Switching option 1 off clears both limits but leaves the
  // potion flag, and switching it on again does not bring the limits back.
  const Step steps[] = {
      {"Option2", false, false, false, false, "text:StageHint-7"},  // a limit needs auto retry
      {"Option3", false, false, false, false, "text:StageHint-7"},
      {"Option1", true, false, false, false, nullptr},
      {"Option2", true, true, false, false, nullptr},
      {"Option3", true, true, true, false, nullptr},
      {"Option4", true, true, true, true, nullptr},
      {"Option1", false, false, false, true, nullptr},  // retry off takes both limits with it
      {"Option1", true, false, false, true, nullptr},
      {"Option2", true, true, false, true, nullptr},
      {"Option4", true, true, false, false, nullptr},
  };
  s.normal->Open(F);
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoButton");
  ASSERT_TRUE(test::StageScene::ShownAt(*s.normal, "RootView/Panel/AutoBattle"));
  for (const Step& st : steps) {
    SCOPED_TRACE(st.button);
    test::StageScene::Click(*s.normal, std::string(Options) + st.button);
    const UserInfoDataBase& p = s.Profile();
    EXPECT_EQ(p.autoRetry, st.retry);
    EXPECT_EQ(p.autoAreaLimit, st.area);
    EXPECT_EQ(p.autoLevelLimit, st.level);
    EXPECT_EQ(p.autoManaPotion, st.potion);
    EXPECT_EQ(s.DismissAll(),
              st.popup ? std::vector<std::string>{st.popup} : std::vector<std::string>{});
    // Listed in the order of the buttons Option1 to Option4, so index i belongs to button i + 1.
    const bool flags[4] = {st.retry, st.area, st.level, st.potion};
    for (int i = 0; i < 4; ++i) {
      auto* b = FindBelow<engine::Button>(s.normal->Object(),
                                          std::string(Options) + "Option" + std::to_string(i + 1));
      EXPECT_EQ(ButtonImage(*b)->color, Blue(flags[i])) << i;
    }
    // The button that opens the panel follows auto retry alone; the limits and the potion do not
    // colour it.
    EXPECT_EQ(s.normal->autoButtonImage->color, Blue(st.retry));
  }
  // A limit on while auto retry is off (an old save) can still be switched off.
  s.Profile().autoRetry = false;
  // Clicking cannot lead to this state, since switching retry off clears the limits, so it is
  // written into the profile directly. Switching a limit on without retry would bring up
  // StageHint-7; switching it off must not.
  s.Profile().autoAreaLimit = true;
  test::StageScene::Click(*s.normal, std::string(Options) + "Option2");
  EXPECT_FALSE(s.Profile().autoAreaLimit);
  EXPECT_EQ(s.Showing(), "hidden");
  // The explanation, titled with its own key.
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoBattle/HelpButton");
  EXPECT_EQ(s.Showing(), "text:StageHint-3");
  EXPECT_EQ(GetText(*s.popup.subjectText), "StageHint-4");
  // Removes the explanation so that the popup is out of the way for the clicks that follow.
  s.DismissAll();
  // Attack speed: the chosen button is green.
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoBattle/SpeedFast");
  EXPECT_TRUE(s.Profile().autoAttackFast);
  const ColorSystem& c = *ColorSystem::Inst();
  EXPECT_EQ(ButtonImage(*s.normal->attackSpeedFastButton)->color,
            c.GetToggleButtonColorGreen(true));
  EXPECT_EQ(ButtonImage(*s.normal->attackSpeedNormalButton)->color,
            c.GetToggleButtonColorGreen(false));
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoBattle/SpeedNormal");
  EXPECT_FALSE(s.Profile().autoAttackFast);
  // The options button hides the panel again.
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoButton");
  EXPECT_FALSE(test::StageScene::ShownAt(*s.normal, "RootView/Panel/AutoBattle"));
}

// The back key takes the topmost thing first: one press hides the options panel, a second closes
// the screen. In the last part a single press must do, because the panel was already closed with
// its button and must not use up the press.
TEST_F(NormalStageSelectViewTest, TheBackKeyClosesTheAutomaticBattleOptionsBeforeTheScreen) {
  s.normal->Open(AreaType::Forest);
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoButton");
  ASSERT_TRUE(test::StageScene::ShownAt(*s.normal, "RootView/Panel/AutoBattle"));
  s.ui.Back();
  EXPECT_FALSE(test::StageScene::ShownAt(*s.normal, "RootView/Panel/AutoBattle"));
  EXPECT_TRUE(s.normal->IsActive()) << "the stage screen stays";
  s.ui.Back();
  EXPECT_FALSE(s.normal->IsActive());
  // Closed with its own button, the panel leaves nothing behind for the back key.
  s.normal->Open(AreaType::Forest);
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoButton");
  test::StageScene::Click(*s.normal, "RootView/Panel/AutoButton");
  s.ui.Back();
  EXPECT_FALSE(s.normal->IsActive());
}

TEST_F(NormalStageSelectViewTest, AreaScreenPicksTheAreaAndShowsTheTutorialOnce) {
  // Forgets the tutorials already seen, so that number 2 is due when the area screen opens.
  s.Profile().tutorialNumbers().Clear();
  // Area number 3 is Desert, and the screen shows its name.
  s.area->Open(3);
  EXPECT_EQ(s.area->curSelectAreaIdx, AreaType::Desert);
  EXPECT_EQ(GetText(*s.area->nameText), "Desert");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:Tutorial-2"});
  test::StageScene::Click(*s.area, "RootView/Panel/AreaButtons/SnowButton");
  EXPECT_EQ(s.area->curSelectAreaIdx, AreaType::Snow);
  // The tutorial does not come up a second time after another area is picked.
  EXPECT_EQ(s.Showing(), "hidden");
  // Numbers that are not areas are ignored.
  for (int idx : {0, 7, -1}) s.area->Open(idx);
  EXPECT_EQ(s.area->curSelectAreaIdx, AreaType::Snow);
  // The boss entry remembers the mode and closing the boss screen comes back here.
  test::StageScene::Click(*s.area, "RootView/Panel/BossStageButton");
  EXPECT_EQ(s.area->curSelectBattleMode, BattleModeType::Boss);
  EXPECT_TRUE(s.boss->IsActive());
  // The boss screen takes over the area picked on the area screen.
  EXPECT_EQ(GetText(*s.boss->nameText), "Snow");
  s.ui.Back();
  EXPECT_FALSE(s.boss->IsActive());
  EXPECT_TRUE(s.area->IsActive());
  // Without an equipment screen the player is told it is coming and stays here.
  test::StageScene::Click(*s.area, "RootView/Panel/EquipmentButton");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{"text:EquipmentComingSoon"});
  EXPECT_TRUE(s.area->IsActive());
  // Starts at the zero value, which is not an area the screen accepts, so finding Snow here shows
  // that the link was called with the chosen area.
  AreaType opened{};
  // Set after the screen was built and used once, which works because the link is looked up when
  // the button is clicked. The lambda refers to a local variable, so it must not be called after
  // this test ends.
  s.links->openEquipmentView = [&](AreaType a) { opened = a; };
  test::StageScene::Click(*s.area, "RootView/Panel/EquipmentButton");
  EXPECT_EQ(opened, AreaType::Snow);
  EXPECT_FALSE(s.area->IsActive());
}

}  // namespace
}  // namespace bw
