#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HomeTestSupport.h"
#include "ui/ToggleViewBase.h"

namespace bw {
namespace {

using Farcount::BigDouble;
using Seen = std::vector<std::string>;

class MoneyViewTest : public ::testing::Test {
 protected:
  test::HomeScene s;
  MoneyView& money = *s.money;
};

TEST_F(MoneyViewTest, RefreshShowsEveryAmountWithItsIcon) {
  UserInfoDataBase& p = s.Profile();
  p.AddMoney(MoneyType::Money1, BigDouble(1234567.0));
  p.AddMoney(MoneyType::Money2, BigDouble(999.0));
  p.AddMoney(MoneyType::Money4, BigDouble(5.0e12));
  money.RefreshMoneys();
  const engine::Text* texts[] = {money.money1Text.Get(), money.money2Text.Get(),
                                 money.money3Text.Get(), money.money4Text.Get()};
  const MoneyType types[] = {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3,
                             MoneyType::Money4};
  // Money3 was given nothing, so its row is checked with the amount the profile starts with.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GetText(*texts[i]), p.GetMoney(types[i]).ToDisplayText()) << i;
    EXPECT_EQ(money.moneyIcons[i]->bitmap, SpriteSystem::Inst()->GetMoneyIcon(types[i])) << i;
  }
  // The loop compares the bar with the same formatter it uses, so this one fixed text pins the
  // format itself: 5.0e12 reads "5.000d".
  EXPECT_EQ(GetText(*money.money4Text), "5.000d");
  EXPECT_EQ(s.DismissAll(), Seen{});
}

TEST_F(MoneyViewTest, EachCapHintShowsOnTheNextTwoRefreshesOnly) {
  // Puts Money2 at its cap. The first refresh shows hint 1; the second shows it again together
  // with hint 3, as Money4 has reached its cap by then; the third shows hint 3 for its second
  // time; the fourth shows nothing. The counters end at 2, 0 and 2 because Money3 never got there.
  s.Profile().AddMoney(MoneyType::Money2, BigDouble(UserInfoDataBase::Max_Money_Point_Not_Money1));
  money.RefreshMoneys();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:MoneyHint-1"}));
  s.Profile().AddMoney(MoneyType::Money4, BigDouble(2.0e15));
  money.RefreshMoneys();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:MoneyHint-1", "text:MoneyHint-3"}));
  money.RefreshMoneys();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:MoneyHint-3"}));
  money.RefreshMoneys();
  EXPECT_EQ(s.DismissAll(), Seen{});
  EXPECT_EQ(money.opened1, 2);
  EXPECT_EQ(money.opened2, 0);
  EXPECT_EQ(money.opened3, 2);
}

TEST_F(MoneyViewTest, TheMoney4RowShowsOnlyAtHome) {
  s.home->Open();
  EXPECT_TRUE(money.money4Row->ActiveSelf());
  s.home->Close();
  EXPECT_FALSE(money.money4Row->ActiveSelf());
  EXPECT_TRUE(money.IsActive());  // the bar itself stays
}

/// A stat tab as the stat screen would plug in.
class FakeStatTab : public ToggleViewBase<FakeStatTab> {
 public:
  int shown = 0;
  // Calls the base first, which does the actual showing, then counts how often the tab was brought
  // up.
  void ActiveAction() override {
    ToggleViewBase<FakeStatTab>::ActiveAction();
    ++shown;
  }
};

class SorvikViewTest : public ::testing::Test {
 protected:
  test::HomeScene s;
  SorvikView& sorvik = *s.sorvik;

  bool Shown(int tab) const { return sorvik.emptyTabViews[tab - 1]->Object().ActiveSelf(); }
  void ClickTab(int tab) { sorvik.tabButtons[tab - 1]->button->Click(); }
};

TEST_F(SorvikViewTest, ReopensOnTheTabShownLastAndHidesTabsWhenClosed) {
  sorvik.Open();
  EXPECT_TRUE(sorvik.IsActive());
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  ClickTab(2);
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  const auto* colors = ColorSystem::Inst();
  EXPECT_EQ(ButtonImage(*sorvik.tabButtons[1]->button)->color,
            colors->GetToggleButtonColorBlue(true));
  EXPECT_EQ(ButtonImage(*sorvik.tabButtons[0]->button)->color,
            colors->GetToggleButtonColorBlue(false));
  s.ui.Back();  // the back key closes the frame
  EXPECT_FALSE(sorvik.IsActive());
  // Closing the frame hides the tab view too, yet the choice is kept: the next opening shows tab 2
  // and not tab 1.
  EXPECT_FALSE(Shown(2));
  sorvik.Open();
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(1));
  sorvik.closeButton->Click();
  EXPECT_FALSE(sorvik.IsActive());
}

TEST_F(SorvikViewTest, AnAttachedTabViewReplacesItsStandIn) {
  FakeStatTab& tab =
      s.ui.scene.CreateObject("SorvikStatView", sorvik.tabSlot.Get()).AddComponent<FakeStatTab>();
  EXPECT_TRUE(sorvik.SetTabView(1, tab));
  // Two refusals: a tab number one past the last, and below it a component that is not a toggle
  // view. Neither disturbs tab 1, attached before.
  EXPECT_FALSE(sorvik.SetTabView(SorvikView::Tab_Count + 1, tab));
  engine::Component& notATab = s.ui.scene.CreateObject("Plain").AddComponent<engine::Canvas>();
  EXPECT_FALSE(sorvik.SetTabView(2, notATab));
  sorvik.Open();
  EXPECT_EQ(tab.shown, 1);
  EXPECT_TRUE(tab.IsActive());
  EXPECT_FALSE(Shown(1));
  ClickTab(2);
  EXPECT_FALSE(tab.IsActive());
  EXPECT_TRUE(Shown(2));
  ClickTab(1);
  // Counts one showing for the opening and one for the return from tab 2.
  EXPECT_EQ(tab.shown, 2);
  sorvik.Close();
  EXPECT_FALSE(tab.IsActive());
}

TEST(SorvikViewPlugIn, ATabViewBuiltIntoTheSlotIsFoundByItsLayoutPath) {
  FakeStatTab* tab = nullptr;
  test::HomeScene s([&](test::HomeScene& scene) {
    tab = &scene.ui.scene.CreateObject("SorvikStatView", scene.sorvik->tabSlot.Get())
               .AddComponent<FakeStatTab>();
  });
  SorvikView& sorvik = *s.sorvik;
  EXPECT_EQ(sorvik.tabButtons[0]->targetToggleView.Get(), tab);
  EXPECT_EQ(sorvik.tabButtons[1]->targetToggleView.Get(), sorvik.emptyTabViews[1].Get());
  sorvik.Open();
  EXPECT_EQ(tab->shown, 1);
  EXPECT_FALSE(sorvik.emptyTabViews[0]->Object().ActiveSelf());
}

TEST_F(SorvikViewTest, TutorialsSixAndSevenFollowInTurn) {
  UserInfoDataBase& p = s.Profile();
  sorvik.Open();
  sorvik.Close();
  EXPECT_EQ(s.DismissAll(), Seen{});
  // Tutorial 6 waits for 5 to be recorded, so the first visit showed nothing. After that, opening
  // shows 6, closing shows 7, and a further visit is silent because both are done.
  p.AddShowedTutoralNum(5);
  sorvik.Open();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:Tutorial-6"}));
  sorvik.Close();
  EXPECT_EQ(s.DismissAll(), (Seen{"text:Tutorial-7"}));
  sorvik.Open();
  sorvik.Close();
  EXPECT_EQ(s.DismissAll(), Seen{});
}

}  // namespace
}  // namespace bw
