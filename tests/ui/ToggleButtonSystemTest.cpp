/*
 * Exercises the toggle group logic on a hand-built scene: three tab views, four buttons in the
 * group "WeaponView", and a screen that passes its opening and closing on to that group. The
 * fixture creates all the buttons first and then runs the late-start pass, after which the tests
 * expect the group to be registered. A tab counts as shown when its Canvas is enabled, and a
 * button's state is read from its image colour. The tests switch tabs through button clicks,
 * through the screen, or directly on ToggleButtonSystem, and compare the outcome as a string such
 * as "010".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ColorSystem.h"
#include "ui/ToggleButtonSystem.h"
#include "ui/ToggleViewBase.h"

namespace bw {
namespace {

// Each N produces a separate class with its own ToggleViewBase instantiation, so the three tabs do
// not share per-type state.
template <int N>
class TabView : public ToggleViewBase<TabView<N>> {
 public:
  int refreshes = 0;
  void ActiveAction() override {
    ToggleViewBase<TabView<N>>::ActiveAction();
    ++refreshes;  // a tab redraws itself whenever it is shown
  }
};

// A screen with tabs: reopens on the tab it showed last, hides its tabs when closed.
class TabbedView : public BaseViewEscapeStatic<TabbedView> {
 public:
  void Open() override {
    BaseViewEscapeStatic<TabbedView>::Open();
    ToggleButtonSystem::Inst()->ActivePrevToggle("WeaponView");
  }
  // Hides the tabs but leaves the remembered number alone, which is what lets the next Open return
  // to the same tab.
  void Close() override {
    BaseViewEscapeStatic<TabbedView>::Close();
    ToggleButtonSystem::Inst()->InactiveAllToggleBy("WeaponView");
  }
};

class ToggleButtonSystemTest : public ::testing::Test {
 protected:
  ToggleButtonSystemTest() {
    scene.CreateObject("Systems").AddComponent<ToggleButtonSystem>();
    colors = &scene.CreateObject("Colors").AddComponent<ColorSystem>();
    screen = &scene.CreateObject("WeaponView").AddComponent<TabbedView>();
    tab1 = &MakeTab<1>(1);
    tab2 = &MakeTab<2>(2);
    tab3 = &MakeTab<3>(3);
    noView = &MakeButton("WeaponView", 4, nullptr);
    // The late-start pass, as the main system runs it (inactive components included).
    for (auto* c : scene.FindComponents<ILateStart>(true)) c->LateStart();
  }

  // N names the type and the object, while number is the button's place in the group; the
  // constructor passes the same value for both. Views are stored in creation order, which
  // ShownTabs relies on.
  template <int N>
  TabView<N>& MakeTab(int number) {
    engine::GameObject& obj = scene.CreateObject("Tab" + std::to_string(N));
    TabView<N>& view = obj.AddComponent<TabView<N>>();
    views.push_back(&view);
    MakeButton("WeaponView", number, &view);
    return view;
  }
  BlueToggleButton& MakeButton(const std::string& group, int number, engine::Component* view) {
    engine::GameObject& obj = scene.CreateObject("TabButton" + std::to_string(number));
    obj.AddComponent<engine::Image>();
    obj.AddComponent<engine::Button>();
    BlueToggleButton& b = obj.AddComponent<BlueToggleButton>();
    // Number, group and view are assigned before the late-start pass, which registers the button
    // under them.
    b.number = number;
    b.toggleGroupName = group;
    b.targetToggleView = view;
    buttons.push_back(&b);
    return b;
  }
  engine::Color ButtonColor(int number) const {
    // Button numbers start at 1 and the vector at 0, so number 2 reads buttons[1]. This holds
    // because the constructor makes the buttons in number order.
    return ButtonImage(*buttons[size_t(number - 1)]->button)->color;
  }
  bool Shows(const engine::Component* v) const {
    return v->GetComponent<engine::Canvas>()->Enabled();
  }
  // Which of the three tab views are shown, as "100" for the first only.
  std::string ShownTabs() const {
    std::string s;
    for (const engine::Component* v : views) s += Shows(v) ? "1" : "0";
    return s;
  }

  engine::Scene scene;
  ColorSystem* colors = nullptr;
  TabbedView* screen = nullptr;
  // Held as the component base class because the three tabs are different types.
  std::vector<engine::Component*> views;
  std::vector<BlueToggleButton*> buttons;
  TabView<1>* tab1 = nullptr;
  TabView<2>* tab2 = nullptr;
  TabView<3>* tab3 = nullptr;
  BlueToggleButton* noView = nullptr;
};

// The button without a view counts towards the four, and tab 1 is remembered even though no tab is
// shown yet.
TEST_F(ToggleButtonSystemTest, LateStartRegistersTheGroupUnselectedRememberingTabOne) {
  auto& system = *ToggleButtonSystem::Inst();
  ASSERT_EQ(system.toggleButtons.count("WeaponView"), 1u);
  EXPECT_EQ(system.toggleButtons["WeaponView"].size(), 4u);
  EXPECT_EQ(system.prevSelectToggleButtonNums["WeaponView"], 1);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(ButtonColor(n), colors->toggleDisableColorBlue);
  EXPECT_EQ(ShownTabs(), "000");
}

TEST_F(ToggleButtonSystemTest, ScreenReopensOnTheTabLastShown) {
  screen->Open();
  EXPECT_EQ(ShownTabs(), "100");
  EXPECT_EQ(ButtonColor(1), colors->toggleEnableColorBlue);
  buttons[1]->button->Click();
  EXPECT_EQ(ShownTabs(), "010");
  EXPECT_EQ(ButtonColor(1), colors->toggleDisableColorBlue);
  EXPECT_EQ(ButtonColor(2), colors->toggleEnableColorBlue);
  screen->Close();
  EXPECT_EQ(ShownTabs(), "000");
  screen->Open();
  EXPECT_EQ(ShownTabs(), "010");
  // One refresh from the click and one from reopening; closing adds none.
  EXPECT_EQ(tab2->refreshes, 2);
}

// Clicking button 4 must neither hide tab 1 nor change the remembered number, and a later switch
// to tab 3 must leave its colour as it was.
TEST_F(ToggleButtonSystemTest, AButtonWithoutAViewIsNeverSwitched) {
  screen->Open();
  const engine::Color before = ButtonColor(4);
  noView->button->Click();
  EXPECT_EQ(ShownTabs(), "100");
  EXPECT_EQ(ToggleButtonSystem::Inst()->prevSelectToggleButtonNums["WeaponView"], 1);
  ToggleButtonSystem::Inst()->ActiveToggleViewByNameNumber("WeaponView", 3);
  EXPECT_EQ(ButtonColor(4), before);
  EXPECT_EQ(ShownTabs(), "001");
}

// ActiveToggleButton does not turn the other tabs off, so activating 2 and then 3 leaves both
// showing, "011". Exclusive switching is covered by the click and ActiveToggleViewByNameNumber
// cases.
TEST_F(ToggleButtonSystemTest, SingleButtonOperationsTouchOnlyThatTab) {
  auto& system = *ToggleButtonSystem::Inst();
  system.ActiveToggleButton("WeaponView", 2);
  system.ActiveToggleButton("WeaponView", 3);
  EXPECT_EQ(ShownTabs(), "011");
  EXPECT_EQ(system.prevSelectToggleButtonNums["WeaponView"], 1);  // not remembered
  system.InactiveToggleButton(*buttons[1]);
  EXPECT_EQ(ShownTabs(), "001");
  system.InactiveAllToggleBy("NoSuchGroup");  // ignored
  system.ActivePrevToggle("NoSuchGroup");
  EXPECT_EQ(ShownTabs(), "001");
}

}  // namespace
}  // namespace bw
