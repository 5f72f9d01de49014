#pragma once
// A cell of a weapon tab's grid: an item's icon and level over a back coloured by level and
// selection; pressing it selects the item in the tab of its family.
#include "core/Enums.h"
#include "ui/InfinityBaseItem.h"
#include "ui/UiWidgets.h"

namespace bw {

/// What a cell asks of the tab that owns it.
class IWeaponCellOwner {
 public:
  virtual ~IWeaponCellOwner() = default;
  virtual int32_t SelectedIdx() const = 0;
  virtual int32_t ItemCount() const = 0;
  virtual int64_t LevelOf(int32_t idx) const = 0;
  virtual void ButtonDetailInfo(int idx) = 0;
};

/// A cell of the weapon screen's grids.
class WeaponContentChild : public InfinityBaseItemGridChild {
 public:
  UpgradeType upgradeType = UpgradeType::Staff;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> levelText;
  /// The tab the cell belongs to (an IWeaponCellOwner).
  engine::Ref<engine::Component> owner;

  /// Hidden past the family's last item; otherwise icon, "Lv.{0}" and the back colour. The
  /// cell's object is renamed "cell:{idx}" so scripts find an item by its number.
  void Refresh() override;
  void ButtonClick();

 protected:
  IWeaponCellOwner* Owner() const;
};

/// A cell of the portal weapon screen's grids.
class PortalWeaponContentChild : public WeaponContentChild {};

}  // namespace bw
