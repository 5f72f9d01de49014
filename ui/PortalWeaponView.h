#pragma once
// The portal weapon screen: a frame with the tabs of the group "PortalWeaponView" (portal
// staffs, portal swords, portal artifacts).
#include <functional>
#include <vector>

#include "ui/BaseViewEscapeStatic.h"
#include "ui/ToggleButtonBase.h"

namespace bw {

/// The portal weapon screen frame; a back-key view.
class PortalWeaponView : public BaseViewEscapeStatic<PortalWeaponView> {
 public:
  static constexpr const char* Toggle_Group_Name = "PortalWeaponView";
  static constexpr int Tab_Count = 3;

  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> tabSlot;
  std::vector<engine::Ref<ToggleButtonBase>> tabButtons;
  /// Opens the portal screen when this one closes; unset while the game has none.
  std::function<void()> openPortalScreen;

  void BindLayout(LayoutBinder& binder) override;
  void Open() override;
  /// Hides every tab, then goes back to the portal screen.
  void Close() override;
};

}  // namespace bw
