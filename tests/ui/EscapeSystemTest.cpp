/*
 * Presses the back key in a test scene and checks which view closes, or which hook runs when none
 * is open. An opened view enters the escape system's escapeActions and a closed one leaves it, so
 * the tests watch both that container and a log of closings shared by three view types. The
 * fixture's hooks read its battlePlaying and powerSaving flags at the moment of the call, so a
 * test sets them before the key press. The exit popup is tested apart from that fixture, with a
 * counter in place of quitting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiTestSupport.h"
#include "ui/BaseViewEscape.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ExitPopupView.h"

namespace bw {
namespace {

// Three back-key screens of distinct types (each type is one singleton).
template <int N>
class TestView : public BaseViewEscapeStatic<TestView<N>> {
 public:
  std::vector<std::string>* log = nullptr;
  // The entry is written on every call, even when the view was already closed, so tests that call
  // Close() themselves must allow for it in the log.
  void Close() override {
    BaseViewEscapeStatic<TestView<N>>::Close();
    if (log) log->push_back("close" + std::to_string(N));
  }
};
using ViewA = TestView<1>;
using ViewB = TestView<2>;
using ViewC = TestView<3>;

class EscapeSystemTest : public ::testing::Test {
 protected:
  template <class V>
  V& MakeView(const char* name) {
    engine::GameObject& obj = ui.scene.CreateObject(name);
    // The child exists before the component is added, so the view can find it and use it as its
    // rootView.
    ui.scene.CreateObject("RootView", &obj);
    V& v = obj.AddComponent<V>();
    v.log = &log;
    return v;
  }
  void SetUp() override {
    ui.escape->hooks.playButtonSound = [this] { ++sounds; };
    ui.escape->hooks.isBattlePlaying = [this] { return battlePlaying; };
    ui.escape->hooks.isPowerSaving = [this] { return powerSaving; };
    ui.escape->hooks.giveUpBattle = [this] { log.push_back("give up"); };
    ui.escape->hooks.openExitPopup = [this] { log.push_back("exit popup"); };
  }

  // Declaration order matters: the view references below are initialised through MakeView, which
  // needs ui already built and hands out the address of log. They exist before SetUp runs.
  test::UiScene ui;
  std::vector<std::string> log;
  int sounds = 0;
  bool battlePlaying = false;
  bool powerSaving = false;
  ViewA& a = MakeView<ViewA>("A");
  ViewB& b = MakeView<ViewB>("B");
  ViewC& c = MakeView<ViewC>("C");
};

TEST_F(EscapeSystemTest, ViewsStartHiddenAndOpenAndCloseByTheirCanvas) {
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(a.rootView.Get(), a.Object().FindChild("RootView"));
  a.Open();
  EXPECT_TRUE(a.IsActive());
  EXPECT_EQ(ui.escape->escapeActions.size(), 1u);
  a.Close();
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(a.rootView->ActiveSelf());  // hidden by the canvas only: state is kept
  EXPECT_TRUE(ui.escape->escapeActions.empty());
  a.Close();  // closing a closed view is harmless
  EXPECT_TRUE(ui.escape->escapeActions.empty());
}

TEST_F(EscapeSystemTest, BackKeyClosesTheMostRecentlyFirstOpenedView) {
  a.Open();
  b.Open();
  a.Open();  // reopening does not move A to the top
  c.Open();
  ui.Back();
  ui.Back();
  ui.Back();
  EXPECT_EQ(log, (std::vector<std::string>{"close3", "close2", "close1"}));
  EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive());
  EXPECT_EQ(sounds, 3);
}

TEST_F(EscapeSystemTest, ClosingAViewBelowTheTopLeavesTheOthersInOrder) {
  a.Open();
  b.Open();
  c.Open();
  b.Close();
  // Drops the "close2" written by the direct Close() above, leaving just what the key presses
  // cause.
  log.clear();
  ui.Back();
  ui.Back();
  EXPECT_EQ(log, (std::vector<std::string>{"close3", "close1"}));
}

TEST_F(EscapeSystemTest, WithNoViewOpenTheBackKeyOffersToQuitOrGivesUpTheBattle) {
  struct Case {
    const char* name;
    bool battle;
    bool saving;
    bool openView;
    std::vector<std::string> expected;
    int sounds;
  };
  const Case cases[] = {
      {"home", false, false, false, {"exit popup"}, 1},
      {"battle", true, false, false, {"give up"}, 1},
      {"battle with a screen open", true, false, true, {"close1"}, 1},
      {"power saving", false, true, true, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    sounds = 0;
    battlePlaying = k.battle;
    powerSaving = k.saving;
    if (k.openView) a.Open();
    ui.Back();
    EXPECT_EQ(log, k.expected);
    EXPECT_EQ(sounds, k.sounds);
    powerSaving = false;
    // Needed after the power saving round, where A stayed open. It logs "close1" in the other
    // rounds too, which the clear at the top of the loop discards.
    a.Close();
  }
}

TEST_F(EscapeSystemTest, OnlyAReleaseInThisFrameCounts) {
  a.Open();
  // The release is reported by hand, apart from the tick, so the test can choose the state in
  // which the next frame meets it.
  ui.escape->BackKeyReleased();
  powerSaving = true;
  ui.scene.Tick(1.0f / 60);  // swallowed by power saving, not kept for later
  powerSaving = false;
  ui.scene.Tick(1.0f / 60);
  EXPECT_TRUE(a.IsActive());
  EXPECT_TRUE(log.empty());
}

TEST_F(EscapeSystemTest, ADestroyedViewIsForgottenAndTheNextOneCloses) {
  a.Open();
  b.Open();
  // B goes without Close(), so no "close2" appears and the single press must reach A.
  ui.scene.Destroy(b.Object());
  ui.Back();
  EXPECT_EQ(log, std::vector<std::string>{"close1"});
}

TEST_F(EscapeSystemTest, PlainEscapeViewShowsItsRootOnlyWhileOpen) {
  engine::GameObject& obj = ui.scene.CreateObject("Plain");
  engine::GameObject& root = ui.scene.CreateObject("Panel", &obj);  // the first child
  BaseViewEscape& v = obj.AddComponent<BaseViewEscape>();
  EXPECT_FALSE(root.ActiveSelf());
  a.Open();
  v.Open();
  EXPECT_TRUE(root.ActiveSelf());
  // The plain view was opened last, so this one press hides its panel and leaves A open beneath
  // it.
  ui.Back();
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_TRUE(a.IsActive());
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

TEST(ExitPopupView, BackKeyOpensItSecondPressClosesItAndExitQuitsOnce) {
  test::UiScene ui;
  LayoutLoader loader;
  ExitPopupView& exit = loader.BuildView<ExitPopupView>(ui.scene, "ExitPopupView");
  int quits = 0;
  exit.quitApplication = [&] { ++quits; };
  EXPECT_FALSE(exit.IsActive());
  ui.Back();
  EXPECT_TRUE(exit.IsActive());
  ui.Back();
  EXPECT_FALSE(exit.IsActive());
  // The second press closed the popup, so this one opens it again for the cancel button; the
  // fourth does the same for the exit button.
  ui.Back();
  exit.cancelButton->Click();
  EXPECT_FALSE(exit.IsActive());
  ui.Back();
  exit.exitButton->Click();
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(exit.IsActive());
  EXPECT_TRUE(ui.escape->escapeActions.empty());
}

}  // namespace
}  // namespace bw
