#pragma once
// The stat tab of the hero screen: the hero's stats with a breakdown of each, the four stat
// upgrades bought with Money1, and the shared stat sheet every other screen reads.
#include <string>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "core/ILateStart.h"
#include "data/StatSheet.h"
#include "engine/Geometry.h"
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The stat tab (a tab view of the hero screen). `allStats` is the game's shared copy of the
/// stat sheet, renewed by RefreshAllStats; other screens read it through Inst().
class SorvikStatView : public ToggleViewBase<SorvikStatView>, public ILateStart {
 public:
  using BigDouble = Farcount::BigDouble;

  /// The stat rows; row n (1-based) is the n-th child, a button with a "Text" child.
  engine::Ref<engine::GameObject> contentsRootTrans;
  /// The upgrade rows; row n is stat upgrade n ("Title", "Value", "Button", "Button/Label").
  engine::Ref<engine::GameObject> upgradeRootTrans;
  UpgradeType upgradeType = UpgradeType::Stat;
  StatSheet allStats;
  /// A hint marker, hidden once artifact 11 has been bought.
  engine::Ref<engine::GameObject> statHint1;
  /// The records and data the tab reads and its purchases change.
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  void ActiveAction() override;
  void InactiveAction() override;
  /// Connects the row buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshAllStats();
  void RefreshStats(int n);
  void RefreshUpgradeStats(int n);
  /// Buys one level of stat upgrade n with Money1; at the cap or when short nothing happens.
  void ButtonUpgrade(int n);
  /// Opens the breakdown of stat row n (rows 1 to 15; other rows open nothing).
  void ButtonDetailInfo(int n);

  /// The text of stat row n, and the breakdown text of row n (empty when it has none).
  std::string StatRowText(int n) const;
  std::string DetailInfoText(int n) const;
  /// A stat of `allStats`, 0 when absent.
  BigDouble Stat(StatType statType) const;

  /// The share of a stat that comes from fellows, animals, equipment and portal equipment.
  static BigDouble GetFellowData(StatType statType);
  static BigDouble GetAnimalData(StatType statType);
  static BigDouble GetEquipmentStatPoint(StatType statType);
  static BigDouble GetPortalEquipmentStatPoint(StatType statType);

  int StatRowCount() const;
  int UpgradeRowCount() const;

 private:
  /// Where the layout put each upgrade button's price label.
  struct LabelRect {
    engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta{100.0f, 100.0f};
  };
  std::vector<LabelRect> priceLabelRects;
  bool lateStarted = false;
};

}  // namespace bw
