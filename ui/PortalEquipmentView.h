#pragma once
// The portal equipment screen: the numbered portal sets, each opening once the one before it
// is complete, and their parts crafted from the resources of two areas, Money2 and Money4.
// The cost rows show what the player owns against what is needed, the shortfall coloured.
#include <cstdint>
#include <functional>

#include "core/ILateStart.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; it goes back to the portal screen when it closes.
class PortalEquipmentView : public BaseViewEscapeStatic<PortalEquipmentView>, public ILateStart {
 public:
  /// The colour of an owned amount below the amount needed.
  static constexpr engine::Color Shortfall_Color = engine::Color::Rgb8(0xff, 0x5a, 0x00);

  int32_t curSelectSetIdx = 1;
  int32_t curSelectEquipmentIdx = 1;
  /// Kept with the other screen's fields; the portal screen sells no resources.
  int32_t curSelectPurchaseResourcesIdx = 1;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::GameObject> equipmentRootTrans;
  /// One button per portal set, `ButtonSetIdxSelect:1`.., each with a lock shown while shut.
  engine::Ref<engine::GameObject> setIdxButtonsRootTrans;
  engine::Ref<engine::GameObject> setInfoRootTrans;
  engine::Ref<engine::GameObject> detailInfoRootTrans;
  /// Opens the portal screen when this one closes; unset while the game has none.
  std::function<void()> openPortalScreen;

  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Connects the part and set buttons, the craft and info buttons (once).
  void LateStart() override;
  void Open() override;
  void Close() override;

  void RefreshView();
  void ButtonEquipmentSelect(int idx);
  void ButtonSetIdxSelect(int idx);
  void ButtonUpgrade();
  void ButtonInfo();

 private:
  void DrawDetail();
  bool lateStarted_ = false;
};

}  // namespace bw
