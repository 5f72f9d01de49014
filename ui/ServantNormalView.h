#pragma once
// The servant tab: a recycling grid of the 42 servants and the detail panel of the selected
// one, with its buy and equip buttons. Prices, the gate, the order and equipping are the
// servant rules'; the tab draws and asks.
#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "engine/ui/ScrollList.h"
#include "ui/ScreenContext.h"
#include "ui/ServantContentChild.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The servant tab of the servant screen.
class ServantNormalView : public ToggleViewBase<ServantNormalView>,
                          public ILateStart,
                          public IServantCellOwner {
 public:
  /// The grid list; rows are copies of `rowTemplate`, whose children are the cells.
  engine::Ref<engine::GameObject> scrollView;
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  UpgradeType upgradeType = UpgradeType::Servant;

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Text> powerText;
  engine::Ref<engine::Image> price1Icon;
  engine::Ref<engine::Text> price1Text;
  engine::Ref<engine::Image> price2Icon;
  engine::Ref<engine::Text> price2Text;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upgradeLabel;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Text> equipLabel;

  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Tells the player the servants are still closed (the tab opens anyway), then redraws.
  void ActiveAction() override;
  void InactiveAction() override;
  /// Makes the list and connects the panel's buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshUpgradeInfo(int idx);
  void ButtonDetailInfo(int idx) override;
  void ButtonInfo();
  void ButtonUpgrade();
  void ButtonEquip();

  int32_t SelectedIdx() const override { return curSelectIdx; }
  int32_t ItemCount() const override;
  bool IsOwned(int32_t idx) const override;
  int CellsPerRow() const;
  engine::ScrollList* List() const { return list_.Get(); }

 private:
  void Notice(std::string_view key);
  engine::GameObject& MakeRow(engine::GameObject& parent);
  bool lateStarted_ = false;
  engine::Ref<engine::ScrollList> list_;
};

}  // namespace bw
