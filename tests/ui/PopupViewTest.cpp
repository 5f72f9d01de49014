/*
 * Checks the popup's queue, answers, texts and animation on a scene that holds little else.
 * Requests go in through the Open calls; one popup shows at a time and the rest wait until a
 * close, an answer or the back key brings up the next. Waiting rewards go before texts and texts
 * before questions, with request order kept inside a kind. Most checks read the visible state back
 * as one short string, so a whole sequence can be compared as a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiTestSupport.h"
#include "ui/Localization.h"

namespace bw {
namespace {

class PopupViewTest : public ::testing::Test {
 protected:
  // Only the notice key gets a different text; other keys come back unchanged. A test can
  // therefore see from the title whether that key was translated.
  void SetUp() override {
    SetUiTranslator([](std::string_view key) {
      return key == "안내" ? std::string("Notice") : std::string(key);
    });
  }
  // The translator is global, so it is removed here to keep it from leaking into later tests.
  void TearDown() override { SetUiTranslator(nullptr); }

  // What the popup shows now: "item:<name> <count>", "text:<subject>|<message>",
  // "action:<subject>|<message>" or "hidden".
  std::string Showing() const {
    if (!popup.IsActive()) return "hidden";
    // The item and text roots are tested in turn, and a visible popup with neither active is taken
    // to be a question.
    if (popup.itemPopupRoot->ActiveSelf()) {
      return "item:" + GetText(*popup.itemNameText) + " " + GetText(*popup.countText);
    }
    if (popup.textPopupRoot->ActiveSelf()) {
      return "text:" + GetText(*popup.subjectText) + "|" + GetText(*popup.centerText);
    }
    return "action:" + GetText(*popup.actionSubjectText) + "|" + GetText(*popup.actionCenterText);
  }
  engine::GameObject& Panel() const { return popup.animator->Object(); }
  // Dismisses popups with the close button until none shows; returns what was seen.
  std::vector<std::string> DismissAll() {
    std::vector<std::string> seen;
    // Each Close may bring up the next waiting popup, so the loop ends only once the queue is
    // empty. Questions met on the way are answered "no".
    while (popup.IsActive()) {
      seen.push_back(Showing());
      popup.Close();
    }
    return seen;
  }

  // The scene must be declared before the popup, which is built inside it during member
  // initialization.
  test::UiScene ui;
  PopupView& popup = test::MakePopupView(ui.scene);
};

TEST_F(PopupViewTest, StartsHiddenAndShowsOneAtATimeInRequestOrder) {
  EXPECT_EQ(Showing(), "hidden");
  popup.OpenTextPopup("first");
  popup.OpenTextPopup("second");
  popup.OpenTextPopup("third");
  // The popup on screen does not count as waiting, so three requests leave two.
  EXPECT_EQ(popup.WaitingCount(), 2u);
  EXPECT_EQ(DismissAll(), (std::vector<std::string>{"text:Notice|first", "text:Notice|second",
                                                    "text:Notice|third"}));
  EXPECT_EQ(popup.WaitingCount(), 0u);
}

// The first text is already on screen and is not displaced by the reward, though the reward ranks
// higher. Among those waiting, the reward asked for last comes first, and the question asked for
// earliest comes last.
TEST_F(PopupViewTest, WaitingRewardsComeBeforeTextsAndTextsBeforeQuestions) {
  std::vector<bool> answers;
  popup.OpenTextPopup("showing");
  popup.OpenActionPopup("question", [&](bool yes) { answers.push_back(yes); });
  popup.OpenTextPopup("later text");
  popup.OpenItemRewardPopup("Gold", Farcount::BigDouble(1500.0), nullptr, false);
  EXPECT_EQ(DismissAll(),
            (std::vector<std::string>{"text:Notice|showing", "item:Gold +1.500a",
                                      "text:Notice|later text", "action:Notice|question"}));
  // The question closed by the close path counts as "no", once.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PopupViewTest, AnswersReachTheCallbackExactlyOnce) {
  struct Case {
    const char* name;
    // The answers are plain function pointers, so the lambdas capture nothing and receive the
    // scene and the popup as arguments.
    void (*answer)(test::UiScene&, PopupView&);
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {"yes button", [](test::UiScene&, PopupView& p) { p.ButtonAction(true); }, {true}},
      {"no button", [](test::UiScene&, PopupView& p) { p.ButtonAction(false); }, {false}},
      {"back key", [](test::UiScene& s, PopupView&) { s.Back(); }, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> answers;
    popup.OpenActionPopup("Load the cloud save?", [&](bool yes) { answers.push_back(yes); });
    ASSERT_TRUE(popup.IsActive());
    c.answer(ui, popup);
    EXPECT_FALSE(popup.IsActive());
    popup.Close();  // a later close of the hidden popup calls nothing
    ui.Back();      // nor does the back key, which now finds no view
    EXPECT_EQ(answers, c.expected);
    // The popup must take its back action off the list when it hides, or a later back press would
    // reach a popup that is gone.
    EXPECT_TRUE(ui.escape->escapeActions.empty());
  }
}

TEST_F(PopupViewTest, TitlesTranslateOnlyTheNoticeKey) {
  popup.OpenTextPopup("message", true, "안내");
  EXPECT_EQ(GetText(*popup.subjectText), "Notice");
  popup.Close();
  popup.OpenTextPopup("message", true, "안내 ");  // not exactly the key
  EXPECT_EQ(GetText(*popup.subjectText), "안내 ");
  popup.Close();
  popup.OpenActionPopup("message", nullptr, true, "Forest 3");
  EXPECT_EQ(GetText(*popup.actionSubjectText), "Forest 3");
}

// The same popup object serves both rewards, so the second one must clear the icon and the outline
// left by the first.
TEST_F(PopupViewTest, ItemRewardShowsAmountIconAndOutline) {
  auto icon = std::make_shared<const engine::Bitmap>(4, 4);
  popup.OpenItemRewardPopup("Forest5", Farcount::BigDouble(3.0), icon, true);
  EXPECT_EQ(GetText(*popup.countText), "+3");
  EXPECT_EQ(popup.iconImage->bitmap, icon);
  EXPECT_TRUE(popup.iconOutline->Enabled());
  popup.Close();
  popup.OpenItemRewardPopup("Money1", Farcount::BigDouble(10.0), nullptr, false);
  EXPECT_FALSE(popup.iconOutline->Enabled());
  EXPECT_EQ(popup.iconImage->bitmap, nullptr);
}

TEST_F(PopupViewTest, LayoutButtonsCloseAndAnswer) {
  std::vector<bool> answers;
  popup.OpenTextPopup("a");
  popup.OpenActionPopup("q", [&](bool yes) { answers.push_back(yes); });
  popup.OpenActionPopup("q2", [&](bool yes) { answers.push_back(yes); });
  // Each click acts on whatever shows at that moment. Closing the text brings up q, "yes" answers
  // q and brings up q2 at once, so the "no" click lands on q2 and the answers are true, then
  // false.
  popup.textCloseButton->Click();
  EXPECT_EQ(Showing(), "action:Notice|q");
  popup.yesButton->Click();
  popup.noButton->Click();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(Showing(), "hidden");
  popup.OpenItemRewardPopup("Gold", Farcount::BigDouble(5.0), nullptr, false);
  popup.itemCloseButton->Click();
  EXPECT_EQ(Showing(), "hidden");
}

// One back press dismisses one popup. The second press works only if the next popup is registered
// for the back key as well.
TEST_F(PopupViewTest, BackKeyDismissesThePopupAboveAScreen) {
  popup.OpenTextPopup("a");
  popup.OpenTextPopup("b");
  ui.Back();
  EXPECT_EQ(Showing(), "text:Notice|b");
  ui.Back();
  EXPECT_EQ(Showing(), "hidden");
}

TEST_F(PopupViewTest, AQuestionAskedFromAnAnswerWaitsBehindOlderQuestions) {
  std::vector<std::string> log;
  // The callback opens another question while its own popup is still being answered, so the queue
  // has to accept requests from inside an answer.
  popup.OpenActionPopup("q1", [&](bool yes) {
    log.push_back(yes ? "q1 yes" : "q1 no");
    popup.OpenActionPopup("follow-up", [&](bool y) { log.push_back(y ? "f yes" : "f no"); });
  });
  popup.OpenActionPopup("q2", [&](bool yes) { log.push_back(yes ? "q2 yes" : "q2 no"); });
  popup.ButtonAction(true);
  // The follow-up was requested while q1 still showed, so it waits behind q2.
  EXPECT_EQ(Showing(), "action:Notice|q2");
  popup.ButtonAction(false);
  EXPECT_EQ(Showing(), "action:Notice|follow-up");
  popup.ButtonAction(true);
  EXPECT_EQ(log, (std::vector<std::string>{"q1 yes", "q2 no", "f yes"}));
}

TEST_F(PopupViewTest, OpeningRestartsThePopupAnimation) {
  popup.OpenTextPopup("a");
  EXPECT_EQ(popup.animator->CurrentClipName(), "Popup");
  EXPECT_FLOAT_EQ(Panel().GetTransform().LocalScale().x, 0.86f);
  // Twenty ticks of 1/60 second make a third of a second, enough for the clip to finish and the
  // panel to reach full scale.
  for (int i = 0; i < 20; ++i) ui.scene.Tick(1.0f / 60);
  EXPECT_FALSE(popup.animator->IsPlaying());
  EXPECT_FLOAT_EQ(Panel().GetTransform().LocalScale().x, 1.0f);
  popup.Close();
  popup.OpenTextPopup("b");
  // A reopened popup starts again from the small scale of the first frame; without the restart it
  // would stay at 1.0.
  EXPECT_FLOAT_EQ(Panel().GetTransform().LocalScale().x, 0.86f);
}

}  // namespace
}  // namespace bw
