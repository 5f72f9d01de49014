#pragma once
// The portal resource upgrade screen: five upgrades, each spending one resource number of all
// six areas; the sum of their levels sets the portal magic-power bonus.
#include <array>

#include "ui/BaseViewEscapeStatic.h"

namespace bw {

class PortalResUpgradeView : public BaseViewEscapeStatic<PortalResUpgradeView> {
 public:
  /// The colour of a price the player cannot pay.
  static constexpr engine::Color Short_Color = engine::Color::Rgb8(0xFF, 0x5A, 0x00);

  int32_t curSelectSetIdx = 1;
  engine::Ref<engine::GameObject> setIdxButtonsRootTrans;
  engine::Ref<engine::GameObject> detailInfoRootTrans;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Button> infoButton;

  void Open() override;
  /// Closes and reopens the portal hub.
  void Close() override;
  void ButtonSetIdxSelect(int32_t idx);
  void ButtonUpgrade();
  void ButtonInfo();
  void RefreshView();

  void BindLayout(LayoutBinder& binder) override;
};

}  // namespace bw
