#pragma once
// A cell of the servant grid: the servant's icon (white when owned, black otherwise) and its
// number over a back coloured by ownership and selection; pressing it selects the servant.
#include "core/Enums.h"
#include "ui/InfinityBaseItem.h"
#include "ui/UiWidgets.h"

namespace bw {

/// What a servant cell asks of the tab that owns it.
class IServantCellOwner {
 public:
  virtual ~IServantCellOwner() = default;
  virtual int32_t SelectedIdx() const = 0;
  virtual int32_t ItemCount() const = 0;
  virtual bool IsOwned(int32_t idx) const = 0;
  virtual void ButtonDetailInfo(int idx) = 0;
};

/// A cell of the servant screen's grid.
class ServantContentChild : public InfinityBaseItemGridChild {
 public:
  UpgradeType upgradeType = UpgradeType::Servant;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> levelText;
  /// The tab the cell belongs to (an IServantCellOwner).
  engine::Ref<engine::Component> owner;

  /// Hidden past the last servant; otherwise icon, "{0}" with the number and the back
  /// colour. The cell's object is renamed "cell:{idx}" so scripts find a servant by number.
  void Refresh() override;
  void ButtonClick();

 private:
  IServantCellOwner* Owner() const;
};

}  // namespace bw
