#pragma once
// The one modal message box: item rewards, texts and yes/no questions, one at a time.
// Requests while a popup shows wait in three queues; on each dismissal the next one shows,
// rewards before texts before questions.
#include <deque>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/PopupData.h"

namespace bw {

/// The popup screen; a back-key view, so the back key dismisses it (a question as "no").
class PopupView : public BaseViewEscapeStatic<PopupView> {
 public:
  /// The title that is translated; every other title is shown as given.
  static constexpr const char* Notice_Subject = "안내";
  static constexpr const char* Popup_State = "Popup";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> itemPopupRoot;
  engine::Ref<engine::GameObject> textPopupRoot;
  engine::Ref<engine::GameObject> actionPopupRoot;
  engine::Ref<engine::Text> itemNameText;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> iconOutline;
  engine::Ref<engine::Text> subjectText;
  engine::Ref<engine::Text> centerText;
  engine::Ref<engine::Text> actionSubjectText;
  engine::Ref<engine::Text> actionCenterText;
  std::deque<ItemRewardPopupData> itemPopupStacks;
  std::deque<TextPopupData> textPopupStacks;
  std::deque<ActionPopupData> actionPopupStacks;
  std::function<void(bool)> nextAction;
  /// The layout's buttons: close (item and text popups), yes and no (question popup).
  engine::Ref<engine::Button> itemCloseButton;
  engine::Ref<engine::Button> textCloseButton;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  void BindLayout(LayoutBinder& binder) override;

  void OpenItemRewardPopup(const std::string& displayName, const Farcount::BigDouble& count,
                           Sprite icon, bool outLine);
  void OpenTextPopup(const std::string& centerText, bool positive = true,
                     const std::string& subject = Notice_Subject);
  void OpenActionPopup(const std::string& centerText, std::function<void(bool)> act,
                       bool positive = true, const std::string& subject = Notice_Subject);
  /// The answer buttons: true for yes, false for no. The callback runs once.
  void ButtonAction(bool yesNo);
  /// Dismisses the popup (the close button and the back key), then shows the next one.
  void Close() override;

  /// What the title shows for a subject.
  static std::string SubjectText(const std::string& subject);
  /// The number of popups waiting.
  size_t WaitingCount() const {
    return itemPopupStacks.size() + textPopupStacks.size() + actionPopupStacks.size();
  }

 private:
  void ShowOnly(engine::GameObject* root);
  void PlayOpening();
  void ShowNext();
};

}  // namespace bw
