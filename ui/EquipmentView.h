#pragma once
// The equipment crafting screen of one area: its set at each difficulty level, the parts
// crafted from the area's five resources (and other currencies a part names), and the panel
// that sells those resources for Money2. Costs, refusals and payments are the equipment and
// resource rules'; the screen draws and asks.
#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "data/StatSheet.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; it reopens the area screen it was opened from when it closes.
class EquipmentView : public BaseViewEscapeStatic<EquipmentView>, public ILateStart {
 public:
  AreaType curSelectAreaIdx = AreaType::Forest;
  StageLevelType curSelectLevel = StageLevelType::Level1;
  /// The selected part, 1-based.
  int32_t curSelectEquipmentIdx = 1;
  /// The resource chosen in the purchase panel, 1 to 5.
  int32_t curSelectPurchaseResourcesIdx = 1;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> closeButton;
  /// The part buttons `cell:1`..; the container's image is the set's background.
  engine::Ref<engine::GameObject> equipmentRootTrans;
  engine::Ref<engine::GameObject> levelButtonsRootTrans;
  engine::Ref<engine::GameObject> setInfoRootTrans;
  engine::Ref<engine::GameObject> detailInfoRootTrans;
  /// Rows `row:1`..`row:5`: the icon and amount button that opens the purchase panel, and the
  /// hint button.
  engine::Ref<engine::GameObject> resourcesRootTrans;
  /// The purchase panel with its three offers `ButtonResourcesPurchas:1`..3.
  engine::Ref<engine::GameObject> resourcesPurchaseTrans;
  engine::Ref<engine::GameObject> createEffect;

  /// The records and data the screen reads and its crafts change.
  ScreenContext context;
  /// The sheet prices read; null: the stat tab's shared sheet, else one built now.
  const StatSheet* stats = nullptr;

  void BindLayout(LayoutBinder& binder) override;
  /// Connects the part, level, resource and offer buttons; hides the panel and the effect.
  void LateStart() override;

  /// Opens on an area from the area screen; closing goes back to it.
  void Open(AreaType idx);
  /// Opens on an area from elsewhere (the home screen); closing only closes.
  void OpenFromHome(AreaType idx);
  void Open() override { OpenFromHome(curSelectAreaIdx); }
  /// Hides the purchase panel and, when opened from the area screen, reopens it.
  void Close() override;

  void RefreshView();
  void ButtonEquipmentSelect(int idx);
  void ButtonLevelSelect(int idx);
  /// Crafts the selected part.
  void ButtonUpgrade();
  MoneyType ToMoneyType(int idx) const;
  /// Opens (or redraws) the purchase panel on resource idx.
  void ButtonSelectBuyResources(int idx);
  /// Buys offer k (1, 10 or 50 units) of the chosen resource.
  void ButtonResourcesPurchas(int idx);
  /// Tells where resource idx is found.
  void ButtonResourcesInfo(int idx);
  void ClosePurchasePanel();

 private:
  const StatSheet& Stats() const;
  void RefreshStats();
  void Notice(std::string_view key, const std::string& subject);
  void DrawDetail();
  void DrawResources();

  bool lateStarted_ = false;
  bool openedFromArea_ = false;
  mutable StatSheet builtStats_;
};

}  // namespace bw
