/*
 * Checks how pointer, wheel, text and key events reach buttons, input fields and scroll lists. A
 * test builds widgets in the fixture's scene, draws the scene through the harness, then dispatches
 * events at canvas coordinates and looks at the counters and vectors which the callbacks fill. The
 * scroll list tests extend the same fixture with a list whose row callbacks record what was bound
 * and clicked.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace bw::engine {
namespace {

using testing_ui::AddButton;
using testing_ui::AddCanvas;
using testing_ui::AddPanel;

class UiInputTest : public ::testing::Test {
 protected:
  Scene scene{"ui"};
  testing_ui::UiHarness h;
};

// Low covers x 100 to 300 and High x 150 to 350, both at y 100 to 200. So x 120 meets Low alone,
// while x 200 lies in both and the sorting order 5 against 0 decides.
TEST_F(UiInputTest, TopMostPartGetsTheClick) {
  int low = 0, high = 0, inner = 0, field = 0;
  GameObject& back = AddCanvas(scene, "Back", 0);
  GameObject& front = AddCanvas(scene, "Front", 5);
  AddButton(scene, back, "Low", {100, 100, 200, 100}, &low);
  AddButton(scene, front, "High", {150, 100, 200, 100}, &high);
  // A later sibling draws over an earlier one in the same canvas.
  AddButton(scene, back, "Inner", {500, 100, 100, 100}, &inner);
  GameObject& label = scene.CreateObject("Label", &back);
  label.AddComponent<RectTransform>().SetTopLeft(500, 100, 100, 100);
  label.AddComponent<Text>().text = "labels let the pointer through";
  // This handler gets the pointer events that no widget takes. Only PointerDown is counted,
  // because Click sends a down and an up and would otherwise count twice.
  h.ui.SetFieldHandler([&](const InputEvent& e) {
    if (e.type == InputEventType::PointerDown) ++field;
  });
  h.Draw(scene);

  h.Click({120, 150});  // only the low button there
  h.Click({200, 150});  // both: the front canvas wins
  h.Click({550, 150});  // through the label to the button
  h.Click({900, 500});  // nothing: the field
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(field, 1);

  // With the front canvas disabled and the scene redrawn, the same point (200, 150) that went to
  // High now reaches Low.
  front.GetComponent<Canvas>()->SetEnabled(false);  // a closed view
  h.Draw(scene);
  h.Click({200, 150});
  EXPECT_EQ(low, 2);
  EXPECT_EQ(high, 1);
}

TEST_F(UiInputTest, ClickNeedsReleaseOverTheButtonAndAnInteractableButton) {
  int clicks = 0;
  GameObject& canvas = AddCanvas(scene, "Canvas", 0);
  Button& b = AddButton(scene, canvas, "B", {100, 100, 200, 100}, &clicks);
  h.Draw(scene);
  // Down and up are dispatched one by one here, not through Click, so that the pressed state can
  // be checked between them.
  h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerDown, {150, 150}));
  EXPECT_TRUE(b.Pressed());
  // No draw comes between the event and this check, so the tint has to be up to date as soon as
  // the press is dispatched.
  EXPECT_EQ(b.Object().GetComponent<Image>()->Tint(), b.pressedColor);
  h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerUp, {600, 600}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.Pressed());

  b.SetInteractable(false);
  h.Click({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.Object().GetComponent<Image>()->Tint(), b.disabledColor);
  b.SetInteractable(true);
  h.Click({150, 150});
  EXPECT_EQ(clicks, 1);

  b.Object().SetActive(false);  // hidden after the last draw: not clickable
  h.Click({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, InputFieldTakesFocusAndEdits) {
  GameObject& canvas = AddCanvas(scene, "Canvas", 0);
  GameObject& obj = AddPanel(scene, canvas, "Name", {100, 100, 400, 60});
  InputField& field = obj.AddComponent<InputField>();
  // The limit counts code points, not bytes: the first two Korean letters alone take six bytes in
  // UTF-8.
  field.characterLimit = 4;
  std::string submitted;
  field.onSubmit = [&](const std::string& v) { submitted = v; };
  std::vector<bool> textInput;
  h.ui.SetTextInputSwitch([&](bool on) { textInput.push_back(on); });
  h.Draw(scene);

  h.ui.Dispatch(InputEvent::Text("lost"));  // no focus yet
  EXPECT_EQ(field.Value(), "");
  h.Click({200, 130});
  EXPECT_TRUE(field.Focused());
  // The newline at the end is dropped, as the value below has nothing between the second and third
  // letter.
  h.ui.Dispatch(InputEvent::Text("마법\n"));
  // Two code points are already in the field, so only the first two of these four still fit.
  h.ui.Dispatch(InputEvent::Text("사abc"));  // cut at four code points
  EXPECT_EQ(field.Value(), "마법사a");
  h.ui.Dispatch(InputEvent::Key(InputEventType::KeyDown, "Backspace"));
  EXPECT_EQ(field.Value(), "마법사");
  h.ui.Dispatch(InputEvent::Key(InputEventType::KeyDown, "Return"));
  EXPECT_EQ(submitted, "마법사");
  // A false result tells the caller that the UI did not use the event. Escape must come through
  // even while the field has focus, so that the application can act on it.
  EXPECT_FALSE(h.ui.Dispatch(InputEvent::Key(InputEventType::KeyUp, "Escape")));

  h.Click({900, 600});  // elsewhere
  EXPECT_FALSE(field.Focused());
  // The switch fires once when focus is gained and once when it is lost, not for each click or
  // key.
  EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
}

// A list of 100 items, 80 units a row, in a 400-unit-high view at y 100.
class ScrollListTest : public UiInputTest {
 protected:
  void SetUp() override {
    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    GameObject& obj = scene.CreateObject("List", &canvas);
    obj.AddComponent<RectTransform>().SetTopLeft(100, 100, 300, 400);
    list = &obj.AddComponent<ScrollList>();
    list->rowHeight = 80;
    list->spacing = 0;
    // The row callbacks are set before the item count and the first draw, since rows can be made
    // and filled only once both exist.
    list->createRow = [this](GameObject& parent) -> GameObject& {
      GameObject& row = scene.CreateObject("Row", &parent);
      row.AddComponent<Image>();
      // The index is looked up at the time of the click. A row object is reused for other items
      // while scrolling, so an index stored at creation would go stale.
      row.AddComponent<PointerClickHandler>().onClick = [this, &row](const PointerEventData&) {
        clicked.push_back(list->RowIndex(row));
      };
      return row;
    };
    list->bindRow = [this](GameObject&, int index) { bound.push_back(index); };
    list->SetItemCount(100);
    h.Draw(scene);
  }
  // Moves in two steps, so {200, 400} to {200, 320} passes through y 360. The release is at the
  // last move's point and adds no further distance.
  void Drag(Vec2 from, Vec2 to) {
    h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerDown, from));
    h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerMove, {from.x, (from.y + to.y) / 2}));
    h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerMove, to));
    h.ui.Dispatch(InputEvent::Pointer(InputEventType::PointerUp, to));
  }
  ScrollList* list = nullptr;
  std::vector<int> bound;
  std::vector<int> clicked;
};

TEST_F(ScrollListTest, KeepsFewRowsAndRebindsOnScroll) {
  EXPECT_EQ(list->RowObjectCount(), 6u);  // five visible and one to come in
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  bound.clear();
  Drag({200, 400}, {200, 320});  // up by one row
  // The content follows the pointer: moving up from y 400 to y 320 raises the scroll offset by 80.
  EXPECT_FLOAT_EQ(list->Scroll(), 80.0f);
  h.Draw(scene);
  // Items 1 to 5 stay on the rows they had and are not bound again; only the incoming item 6 is.
  EXPECT_EQ(bound, (std::vector<int>{6}));  // one row moved from the top to the bottom
  EXPECT_EQ(list->RowObjectCount(), 6u);
  // y 110 is 10 units into the view; with the offset of 80 that is 90 units into the content, and
  // 90 / 80 falls in row 1.
  h.Click({200, 110});  // the top row now shows item 1
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  EXPECT_TRUE(clicked.size() == 1);  // the drag was not a click
}

TEST_F(ScrollListTest, ScrollIsClampedAndClipsRows) {
  list->SetScroll(1e9f);
  // The content is 8000 units high and the view shows 400, so the largest offset is 7600.
  EXPECT_FLOAT_EQ(list->Scroll(), 100 * 80.0f - 400.0f);
  list->SetScroll(-5);
  EXPECT_FLOAT_EQ(list->Scroll(), 0.0f);
  // A negative wheel value scrolls towards the end of the list; two steps move it by 160 units, 80
  // for each. The lambda sets the wheel amount, which the Pointer call does not take.
  h.ui.Dispatch([] {
    InputEvent e = InputEvent::Pointer(InputEventType::Wheel, {200, 200});
    e.wheel = -2;
    return e;
  }());
  EXPECT_FLOAT_EQ(list->Scroll(), 160.0f);
  h.Draw(scene);
  // The sixth row hangs below the view; outside the list it takes no clicks.
  h.Click({200, 520});
  EXPECT_TRUE(clicked.empty());
  list->SetItemCount(3);
  h.Draw(scene);
  // Three rows are 240 units high, less than the view's 400, so the old offset of 160 has to fall
  // back to zero.
  EXPECT_FLOAT_EQ(list->Scroll(), 0.0f);
  int active = 0;
  for (size_t i = 0; i < list->Object().ChildCount(); ++i) {
    // Rows are counted by their active flag, because spare row objects may stay on as inactive
    // children.
    if (list->Object().Child(i).ActiveSelf()) ++active;
  }
  EXPECT_EQ(active, 3);
}

}  // namespace
}  // namespace bw::engine
