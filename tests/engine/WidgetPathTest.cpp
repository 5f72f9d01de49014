/*
 * Checks how a textual path finds a widget in the scene, where a found widget is pressed, and how
 * the visible texts are listed. All tests share one tree, built in the fixture's constructor, with
 * nested, hidden, empty and equally named objects that each set up a particular result. A lookup
 * gives either a widget or an error text, and the press point then goes through the same click
 * path as ordinary input.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetPath.h"

namespace bw::engine {
namespace {

using testing_ui::AddButton;
using testing_ui::AddCanvas;
using testing_ui::AddPanel;

// A shop screen nested in a main canvas, a closed screen beside it.
class WidgetPathTest : public ::testing::Test {
 protected:
  WidgetPathTest() {
    GameObject& main = AddCanvas(scene, "MainCanvas", 0);
    GameObject& shop = AddCanvas(scene, "ShopView", 21);
    // AddCanvas makes objects without a parent, so the nesting is done afterwards. The shop stays
    // a screen of its own: paths found in it start at ShopView, not at MainCanvas.
    shop.SetParent(&main);
    GameObject& root = AddPanel(scene, shop, "RootView", {0, 0, 1280, 720});
    GameObject& panel = AddPanel(scene, root, "Panel", {100, 100, 800, 500});
    GameObject& detail = AddPanel(scene, panel, "Detail", {400, 0, 400, 500});
    AddButton(scene, detail, "ButtonUpgrade", {100, 300, 200, 80}, &clicks);
    Label(detail, "Title", "Staff 12\nlevel 3");
    Label(detail, "Hidden", "deep");  // shown, but Panel's own "Hidden" child is not
    // The row is added before the panel's own label, and the listing of texts depends on that
    // order.
    GameObject& row = AddPanel(scene, panel, "row:3", {0, 200, 400, 80});
    AddButton(scene, row, "cell:12", {0, 0, 80, 80}, &clicks);
    AddPanel(scene, panel, "Hidden", {0, 0, 10, 10}).SetActive(false);
    Label(panel, "Label", "one");
    Label(row, "Label", "two");
    Label(row, "Empty", "");
    GameObject& closed = AddCanvas(scene, "ClosedView", 30);
    AddButton(scene, closed, "ButtonClose", {0, 0, 50, 50}, &clicks);
    // Only the canvas component is switched off and the object stays active, yet everything below
    // it must count as hidden.
    closed.GetComponent<Canvas>()->SetEnabled(false);
  }
  void Label(GameObject& parent, const std::string& name, const std::string& text) {
    GameObject& obj = scene.CreateObject(name, &parent);
    obj.AddComponent<RectTransform>().SetTopLeft(0, 0, 100, 30);
    obj.AddComponent<Text>().text = text;
  }
  Scene scene{"ui"};
  int clicks = 0;
};

TEST_F(WidgetPathTest, PathsLeadToVisibleWidgetsOrSayWhatIsMissing) {
  // If found is null the lookup must fail, and says is then the text to look for in the error;
  // otherwise says is unused.
  struct Case {
    const char* path;
    const char* found;  // the full path found, or nullptr
    const char* says;   // a part of the error
  };
  // Levels may be left out: "ShopView/ButtonUpgrade" skips RootView, Panel and Detail. The first
  // name must be a canvas, so "RootView/Panel" fails. A short path that fits two visible widgets
  // is an error, but hidden ones do not compete, which is why "ShopView/Hidden" finds the one
  // under Detail.
  const Case cases[] = {
      {"ShopView/RootView/Panel/Detail/ButtonUpgrade",
       "ShopView/RootView/Panel/Detail/ButtonUpgrade", nullptr},
      {"ShopView/ButtonUpgrade", "ShopView/RootView/Panel/Detail/ButtonUpgrade", nullptr},
      {"ShopView/Panel/row:3/cell:12", "ShopView/RootView/Panel/row:3/cell:12", nullptr},
      {"MainCanvas/ShopView/RootView", "ShopView/RootView", nullptr},
      {"ShopView/Hidden", "ShopView/RootView/Panel/Detail/Hidden", nullptr},
      {"ShopView", "ShopView", nullptr},
      {"ShopView/RootView/Panel/row:4/cell:12", nullptr,
       "no widget \"ShopView/RootView/Panel/row:4\" (\"ShopView/RootView/Panel\" exists"},
      {"ShopView/RootView/Panel/Hidden", nullptr,
       "\"ShopView/RootView/Panel/Hidden\" is hidden (\"ShopView/RootView/Panel\" is shown)"},
      {"ShopView/Label", nullptr,
       "ambiguous: \"ShopView/RootView/Panel/row:3/Label\" and \"ShopView/RootView/Panel/Label\""},
      {"ClosedView/ButtonClose", nullptr, "the screen \"ClosedView\" is hidden"},
      {"RootView/Panel", nullptr, "no screen layout named \"RootView\""},
      {"NoView", nullptr, "no screen layout named \"NoView\""},
      {"ShopView//Panel", nullptr, "empty name"},
      {"", nullptr, "empty name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WidgetLookup found = FindWidget(scene, c.path);
    if (c.found) {
      // This has to be an ASSERT, because the next line dereferences the widget.
      ASSERT_TRUE(found.Ok()) << found.error;
      EXPECT_EQ(WidgetPathOf(*found.widget), c.found);
    } else {
      ASSERT_FALSE(found.Ok());
      EXPECT_NE(found.error.find(c.says), std::string::npos) << found.error;
    }
  }
}

TEST_F(WidgetPathTest, PressPointIsTheCentreAndGoesThroughTheNormalClick) {
  testing_ui::UiHarness h;
  h.Draw(scene);
  WidgetLookup found = FindWidget(scene, "ShopView/ButtonUpgrade");
  ASSERT_TRUE(found.Ok());
  Vec2 point;
  std::string error;
  ASSERT_TRUE(WidgetPressPoint(*found.widget, point, error)) << error;
  // The terms are the offsets of Panel, Detail and the button plus half the button's size: x is
  // 700, y is 100 + 0 + 300 + 40 = 440.
  EXPECT_EQ(point, (Vec2{100 + 400 + 100 + 100, 100 + 300 + 40}));
  h.Click(point);
  EXPECT_EQ(clicks, 1);

  // A popup over the button takes the press, as it would a player's.
  GameObject& popup = AddCanvas(scene, "PopupView", 40);
  // The panel has an image but no click handler, and still stops the press, since its canvas has
  // order 40 against the shop's 21.
  AddPanel(scene, popup, "Dim", {0, 0, 1280, 720});
  h.Draw(scene);
  h.Click(point);
  EXPECT_EQ(clicks, 1);

  // x 1300 is beyond the canvas width of 1280, so there is no point to press and the call fails
  // with an error.
  GameObject& far = AddPanel(scene, *scene.Find("MainCanvas"), "Far", {1300, 10, 50, 50});
  EXPECT_FALSE(WidgetPressPoint(far, point, error));
  EXPECT_NE(error.find("\"MainCanvas/Far\" lies off the screen"), std::string::npos) << error;
}

TEST_F(WidgetPathTest, TextsListsVisibleNonEmptyTextsInTreeOrderWithEscapes) {
  // Children come in sibling order and a subtree is finished before the next sibling, so the row's
  // "two" precedes the panel's "one". The empty label and the closed screen give no line.
  EXPECT_EQ(FormatTexts(VisibleTexts(scene)),
            "ShopView/RootView/Panel/Detail/Title\tStaff 12\\nlevel 3\n"
            "ShopView/RootView/Panel/Detail/Hidden\tdeep\n"
            "ShopView/RootView/Panel/row:3/Label\ttwo\n"
            "ShopView/RootView/Panel/Label\tone\n");
  // Tabs, newlines and backslashes within a text are escaped, so each entry stays on one line and
  // the first real tab ends the path.
  EXPECT_EQ(FormatTexts({{"A", "tab\there\\"}}), "A\ttab\\there\\\\\n");
}

}  // namespace
}  // namespace bw::engine
