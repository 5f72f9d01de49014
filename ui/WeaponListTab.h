#pragma once
// The weapon tabs (staffs, swords, portal staffs, portal swords): a recycling grid of the
// family's items and the detail panel of the selected one, with its make/upgrade and equip
// buttons. Prices, refusals and equipping are the weapon rules'; the tab draws and asks.
#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "data/StatSheet.h"
#include "engine/ui/ScrollList.h"
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"
#include "ui/WeaponContentChild.h"

namespace bw {

/// The behaviour shared by the four weapon tabs; T is the tab's own class.
template <class T>
class WeaponListTab : public ToggleViewBase<T>, public ILateStart, public IWeaponCellOwner {
 public:
  /// The grid list; rows are copies of `rowTemplate`, whose children are the cells.
  engine::Ref<engine::GameObject> scrollView;
  engine::Ref<engine::GameObject> rowTemplate;
  /// The detail panel.
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  UpgradeType upgradeType = UpgradeType::Staff;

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

  /// The records and data the tab reads and its purchases change.
  ScreenContext context;
  /// The sheet prices read; null: the stat tab's shared sheet, else one built now.
  const StatSheet* stats = nullptr;

  void BindLayout(LayoutBinder& binder) override;
  /// Recomputes the shared stat sheet, then redraws.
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
  int64_t LevelOf(int32_t idx) const override;
  /// Cells in one row of the grid.
  int CellsPerRow() const;
  /// The list component (null before LateStart).
  engine::ScrollList* List() const { return list_.Get(); }

 private:
  const StatSheet& Stats() const;
  void Notice(std::string_view key);
  engine::GameObject& MakeRow(engine::GameObject& parent);

  bool lateStarted_ = false;
  engine::Ref<engine::ScrollList> list_;
  mutable StatSheet builtStats_;
};

}  // namespace bw
