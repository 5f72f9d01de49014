#pragma once
// The weapon screen: a frame with the tabs of the group "WeaponView" (staffs, swords,
// artifacts) and the slot their views are built into.
#include <vector>

#include "ui/BaseViewEscapeStatic.h"
#include "ui/ToggleButtonBase.h"

namespace bw {

/// The weapon screen frame; a back-key view.
class WeaponView : public BaseViewEscapeStatic<WeaponView> {
 public:
  static constexpr const char* Toggle_Group_Name = "WeaponView";
  static constexpr int Tab_Count = 3;

  engine::Ref<engine::Button> closeButton;
  /// Where the tab views are built.
  engine::Ref<engine::GameObject> tabSlot;
  std::vector<engine::Ref<ToggleButtonBase>> tabButtons;
  /// The hint about the weapon price discount, hidden once artifact 10 is owned.
  engine::Ref<engine::GameObject> infoTextObj;

  void BindLayout(LayoutBinder& binder) override;
  /// Shows the tab shown last (the staffs the first time).
  void Open() override;
  /// Hides every tab.
  void Close() override;
};

}  // namespace bw
