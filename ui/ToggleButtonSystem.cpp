/*
 * Keeps the tabs of each named group and switches between them. Clicks, selection by number and
 * reopening all go through Walk, which visits the group once, activates the matching tabs with
 * their views, deactivates the rest and remembers the number. ActiveToggleButton and the two
 * deselecting methods bypass it, so they leave the remembered tab as it was.
 */
#include "ui/ToggleButtonSystem.h"

namespace bw {

std::vector<ToggleButtonBase*> ToggleButtonSystem::Group(const std::string& groupName) {
  std::vector<ToggleButtonBase*> out;
  auto it = toggleButtons.find(groupName);
  if (it == toggleButtons.end()) return out;
  for (const auto& ref : it->second) {
    // Buttons that no longer exist are skipped but stay in the registry; the others keep their
    // registration order.
    if (ToggleButtonBase* b = ref.Get()) out.push_back(b);
  }
  return out;
}

void ToggleButtonSystem::AddToggleButton(ToggleButtonBase& button) {
  // Only the button is reset here; its view is not touched.
  button.InactiveAction();
  auto it = toggleButtons.find(button.toggleGroupName);
  if (it != toggleButtons.end()) {
    it->second.emplace_back(&button);
    return;
  }
  toggleButtons[button.toggleGroupName].emplace_back(&button);
  prevSelectToggleButtonNums[button.toggleGroupName] = 1;
}

template <class IsTarget>
void ToggleButtonSystem::Walk(const std::string& groupName, IsTarget isTarget) {
  for (ToggleButtonBase* b : Group(groupName)) {
    IToggleViewBase* view = b->TargetView();
    if (view == nullptr) continue;  // tabs without a view are never switched
    if (isTarget(*b)) {
      b->ActiveAction();
      view->ActiveAction();
      // Written only on a match. If no tab with a view has the wanted number, every such tab ends
      // up deselected and the old number stays remembered.
      prevSelectToggleButtonNums[groupName] = b->number;
    } else {
      b->InactiveAction();
      view->InactiveAction();
    }
  }
}

void ToggleButtonSystem::ClickToggleButton(ToggleButtonBase& target) {
  // A tab with nothing to show does nothing, rather than hiding the tab that is shown.
  if (target.TargetView() == nullptr) return;
  // Compares addresses, not numbers, so two tabs sharing a number are not both selected by one
  // click.
  Walk(target.toggleGroupName, [&](const ToggleButtonBase& b) { return &b == &target; });
}

void ToggleButtonSystem::ActiveToggleViewByNameNumber(const std::string& groupName, int number) {
  Walk(groupName, [&](const ToggleButtonBase& b) { return b.number == number; });
}

void ToggleButtonSystem::ActivePrevToggle(const std::string& groupName) {
  auto it = prevSelectToggleButtonNums.find(groupName);
  ActiveToggleViewByNameNumber(groupName, it == prevSelectToggleButtonNums.end() ? 1 : it->second);
}

void ToggleButtonSystem::InactiveAllToggleBy(const std::string& groupName) {
  for (ToggleButtonBase* b : Group(groupName)) {
    IToggleViewBase* view = b->TargetView();
    if (view == nullptr) continue;
    b->InactiveAction();
    view->InactiveAction();
  }
}

void ToggleButtonSystem::ActiveToggleButton(const std::string& groupName, int number) {
  for (ToggleButtonBase* b : Group(groupName)) {
    if (b->number != number) continue;
    b->ActiveAction();
    // Unlike in Walk, a tab without a view still gets its own ActiveAction.
    if (IToggleViewBase* view = b->TargetView()) view->ActiveAction();
    return;
  }
}

void ToggleButtonSystem::InactiveToggleButton(ToggleButtonBase& button) {
  for (ToggleButtonBase* b : Group(button.toggleGroupName)) {
    // A button that is not registered in the group it names is left alone.
    if (b != &button) continue;
    b->InactiveAction();
    if (IToggleViewBase* view = b->TargetView()) view->InactiveAction();
    return;
  }
}

}  // namespace bw
