/*
 * Keeps the open views as a stack and turns a released back key into one action: the last
 * registered live view is invoked, else a running battle is given up, else the quit question
 * opens.
 */
#include "ui/EscapeSystem.h"

#include <algorithm>

#include "ui/ExitPopupView.h"

namespace bw {

void EscapeSystem::AddView(EscapeAction action) {
  if (std::find(escapeActions.begin(), escapeActions.end(), action) != escapeActions.end()) {
    return;
  }
  escapeActions.push_back(std::move(action));
}

void EscapeSystem::RemoveView(const EscapeAction& action) {
  auto it = std::find(escapeActions.begin(), escapeActions.end(), action);
  if (it != escapeActions.end()) escapeActions.erase(it);
}

void EscapeSystem::Update(float dt) {
  (void)dt;
  bool released = backReleased;
  // Cleared before handling, so a release reported during the callback waits for the next update
  // instead of being lost.
  backReleased = false;
  if (released) HandleBack();
}

void EscapeSystem::HandleBack() {
  if (hooks.isPowerSaving && hooks.isPowerSaving()) return;
  if (hooks.playButtonSound) hooks.playButtonSound();
  // Views destroyed while registered cannot close any more: forget them.
  std::erase_if(escapeActions, [](const EscapeAction& a) { return !a.Live(); });
  bool battle = hooks.isBattlePlaying && hooks.isBattlePlaying();
  if (!escapeActions.empty()) {
    InvokeTop();
  } else if (battle) {
    if (hooks.giveUpBattle) hooks.giveUpBattle();
  } else if (hooks.openExitPopup) {
    hooks.openExitPopup();
  } else if (ExitPopupView* exit = ExitPopupView::Inst()) {
    exit->Open();
  }
}

void EscapeSystem::InvokeTop() {
  // A copy: the callback removes itself from the list.
  EscapeAction top = escapeActions.back();
  // `invoke` may be empty, as in actions built just to be compared in RemoveView.
  if (top.invoke) top.invoke();
}

}  // namespace bw
