#pragma once
// The tab registry: the buttons of each named group in registration order, and the tab
// each group showed last (so a screen reopens on it).
#include <map>
#include <string>
#include <vector>

#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "ui/ToggleButtonBase.h"

namespace bw {

/// Scene singleton switching the tabs of every tab group.
class ToggleButtonSystem : public engine::Component, public SimpleStaticMono<ToggleButtonSystem> {
 public:
  std::map<std::string, std::vector<engine::Ref<ToggleButtonBase>>> toggleButtons;
  std::map<std::string, int> prevSelectToggleButtonNums;

  /// Registers a button (unselected); a new group starts remembering tab 1.
  void AddToggleButton(ToggleButtonBase& button);
  /// Selects `target` and deselects every other tab of its group that has a view.
  void ClickToggleButton(ToggleButtonBase& target);
  /// Selects the tab(s) numbered `number` and deselects the others.
  void ActiveToggleViewByNameNumber(const std::string& groupName, int number);
  /// Selects the tab the group showed last (tab 1 the first time).
  void ActivePrevToggle(const std::string& groupName);
  /// Deselects every tab of the group; an unknown group is ignored.
  void InactiveAllToggleBy(const std::string& groupName);
  /// Selects the first tab numbered `number` without touching the others or remembering it.
  void ActiveToggleButton(const std::string& groupName, int number);
  /// Deselects one button and its view.
  void InactiveToggleButton(ToggleButtonBase& button);

 private:
  /// The live buttons of a group; an unknown group yields an empty list.
  std::vector<ToggleButtonBase*> Group(const std::string& groupName);
  template <class IsTarget>
  void Walk(const std::string& groupName, IsTarget isTarget);
};

}  // namespace bw
