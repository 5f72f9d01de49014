#pragma once
// The waiting popups' records.
#include <functional>
#include <string>

#include "core/BigDouble.h"
#include "ui/UiWidgets.h"

namespace bw {

/// An item-reward popup: which item, how many, its icon and whether the icon is outlined.
struct ItemRewardPopupData {
  std::string displayName;
  Farcount::BigDouble count;
  Sprite icon;
  bool outLine = false;
};

/// A text popup: title, message, and the caller's positive flag (carried, not shown).
struct TextPopupData {
  std::string subject;
  std::string displayName;
  bool positive = true;
};

/// A yes/no question with the callback that gets the answer.
struct ActionPopupData {
  std::string subject;
  std::string displayName;
  bool positive = true;
  std::function<void(bool)> act;
};

}  // namespace bw
