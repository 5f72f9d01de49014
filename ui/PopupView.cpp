/*
 * Shows item rewards, texts and yes/no questions in one screen, one box at a time. Each Open
 * method paints at once while the view is inactive and otherwise stores its arguments in the queue
 * of its kind. Close hides the box, settles a question left unanswered, and lets ShowNext replay a
 * waiting record through the same Open method.
 */
#include "ui/PopupView.h"

#include <string>
#include <utility>

#include "ui/Localization.h"

namespace bw {

void PopupView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PopupView>::BindLayout(b);
  b.OptionalComponent("animator", animator);
  b.Object("itemPopupRoot", itemPopupRoot);
  b.Object("textPopupRoot", textPopupRoot);
  b.Object("actionPopupRoot", actionPopupRoot);
  b.Component("itemNameText", itemNameText);
  b.Component("countText", countText);
  b.Component("iconImage", iconImage);
  b.Component("iconOutline", iconOutline);
  b.Component("subjectText", subjectText);
  b.Component("centerText", centerText);
  b.Component("actionSubjectText", actionSubjectText);
  b.Component("actionCenterText", actionCenterText);
  b.Component("itemCloseButton", itemCloseButton);
  b.Component("textCloseButton", textCloseButton);
  b.Component("yesButton", yesButton);
  b.Component("noButton", noButton);
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      if (auto* view = static_cast<PopupView*>(self.Get())) fn(*view);
    };
  };
  itemCloseButton->AddListener(call([](PopupView& v) { v.Close(); }));
  textCloseButton->AddListener(call([](PopupView& v) { v.Close(); }));
  yesButton->AddListener(call([](PopupView& v) { v.ButtonAction(true); }));
  noButton->AddListener(call([](PopupView& v) { v.ButtonAction(false); }));
}

std::string PopupView::SubjectText(const std::string& subject) {
  // The notice subject doubles as its own translation key. Other titles, such as a form's name,
  // arrive as finished text and must not be looked up again.
  return subject == Notice_Subject ? Translate(subject) : subject;
}

void PopupView::ShowOnly(engine::GameObject* root) {
  for (engine::GameObject* r : {itemPopupRoot.Get(), textPopupRoot.Get(), actionPopupRoot.Get()}) {
    // One comparison both shows the wanted root and hides the other two, so the previous kind of
    // box cannot stay visible behind the new one.
    if (r != nullptr) r->SetActive(r == root);
  }
}

void PopupView::PlayOpening() {
  if (animator) animator->Play(Popup_State);
}

void PopupView::OpenItemRewardPopup(const std::string& displayName,
                                    const Farcount::BigDouble& count, Sprite icon, bool outLine) {
  if (IsActive()) {
    itemPopupStacks.push_back({displayName, count, std::move(icon), outLine});
    return;
  }
  Open();
  ShowOnly(itemPopupRoot.Get());
  if (itemNameText) SetText(*itemNameText, displayName);
  if (countText) {
    std::string shown = "+";  // appended: GCC 12 warns wrongly (-Wrestrict) on "+" + std::string&&
    shown += count.ToDisplayText();
    SetText(*countText, shown);
  }
  if (iconImage) SetSprite(*iconImage, std::move(icon));
  if (iconOutline) iconOutline->SetEnabled(outLine);
  PlayOpening();
}

void PopupView::OpenTextPopup(const std::string& message, bool positive,
                              const std::string& subject) {
  if (IsActive()) {
    textPopupStacks.push_back({subject, message, positive});
    return;
  }
  Open();
  ShowOnly(textPopupRoot.Get());
  if (subjectText) SetText(*subjectText, SubjectText(subject));
  if (centerText) SetText(*centerText, message);
  PlayOpening();
}

void PopupView::OpenActionPopup(const std::string& message, std::function<void(bool)> act,
                                bool positive, const std::string& subject) {
  if (IsActive()) {
    actionPopupStacks.push_back({subject, message, positive, std::move(act)});
    return;
  }
  // Set only when the question is really shown. A queued question keeps its callback in its
  // record, so it cannot replace the one that belongs to the box on screen.
  nextAction = std::move(act);
  Open();
  ShowOnly(actionPopupRoot.Get());
  if (actionSubjectText) SetText(*actionSubjectText, SubjectText(subject));
  if (actionCenterText) SetText(*actionCenterText, message);
  PlayOpening();
}

void PopupView::ButtonAction(bool yesNo) {
  // Taken out first: the callback may request another popup, and runs only once.
  auto act = std::exchange(nextAction, nullptr);
  // The box is still active here, so a popup requested by the callback is queued and waits for the
  // Close below. That Close finds nextAction empty and does not send a "no" after the answer.
  if (act) act(yesNo);
  Close();
}

void PopupView::Close() {
  BaseViewEscapeStatic<PopupView>::Close();
  // Still set when a question is dismissed without a button, which counts as "no". Running it
  // after the base Close lets a popup opened by the callback show at once.
  if (auto act = std::exchange(nextAction, nullptr)) act(false);
  ShowNext();
}

// Shows at most one record per call. With a question queued first and two rewards after it, three
// dismissals bring reward, reward, question.
void PopupView::ShowNext() {
  if (IsActive()) return;  // a callback already opened a popup
  if (!itemPopupStacks.empty()) {
    ItemRewardPopupData d = std::move(itemPopupStacks.front());
    itemPopupStacks.pop_front();
    // Relies on the view being inactive; otherwise the record just taken from the front would go
    // back in at the end of its queue.
    OpenItemRewardPopup(d.displayName, d.count, std::move(d.icon), d.outLine);
  } else if (!textPopupStacks.empty()) {
    TextPopupData d = std::move(textPopupStacks.front());
    textPopupStacks.pop_front();
    OpenTextPopup(d.displayName, d.positive, d.subject);
  } else if (!actionPopupStacks.empty()) {
    ActionPopupData d = std::move(actionPopupStacks.front());
    actionPopupStacks.pop_front();
    OpenActionPopup(d.displayName, std::move(d.act), d.positive, d.subject);
  }
}

}  // namespace bw
