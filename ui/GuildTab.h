#pragma once
// The guild tabs (fellows, animals): a fixed list, row i companion i, and the detail panel of
// the selected one with every bonus, the two costs of the next level and the upgrade button.
// Costs, the cap and the boss keys are the guild rules'; the tab draws and asks.
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "data/DataRecords.h"
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The behaviour shared by the two guild tabs; T is the tab's own class.
template <class T>
class GuildTab : public ToggleViewBase<T>, public ILateStart {
 public:
  /// The rows; row i (1-based) is companion i, a button with "Icon", "Level" and "Name".
  engine::Ref<engine::GameObject> contentsRootTrans;
  /// The detail panel.
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  UpgradeType upgradeType = UpgradeType::Fellow;

  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> infoButton;
  /// The bonus list: one text per bonus, in level order.
  engine::Ref<engine::GameObject> bonusRoot;
  engine::Ref<engine::Image> cost1Icon;
  engine::Ref<engine::Image> cost1Outline;
  engine::Ref<engine::Text> cost1Text;
  engine::Ref<engine::Image> cost2Icon;
  engine::Ref<engine::Image> cost2Outline;
  engine::Ref<engine::Text> cost2Text;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upgradeLabel;

  /// The records and data the tab reads and its purchases change.
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// The base action, then a redraw.
  void ActiveAction() override;
  void InactiveAction() override;
  /// Gives the rows their icons and names and connects them and the panel's buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshContents(int idx);
  void RefreshUpgradeInfo(int idx);
  void ButtonDetailInfo(int idx);
  void ButtonInfo();
  void ButtonUpgrade();

  int64_t LevelOf(int32_t idx) const;
  /// Companion idx of the tab's family, or null.
  const FellowData* Companion(int32_t idx) const;
  /// The rows the layout has.
  int RowCount() const;

 private:
  bool lateStarted_ = false;
};

}  // namespace bw
