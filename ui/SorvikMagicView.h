#pragma once
// The magic tab of the hero screen: the ten magics with their levels, and for the selected
// one its damage, mana cost and bonuses, its upgrade (Money2 to level 100, a Money3
// awakening at 100, Money2 and the magic's own experience to 200), the cast level the hero
// uses, and the way to the slot view.
#include <cstdint>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "core/ILateStart.h"
#include "data/StatSheet.h"
#include "engine/Geometry.h"
#include "ui/ScreenContext.h"
#include "ui/ToggleViewBase.h"

namespace bw {

/// The magic tab (a tab view of the hero screen).
class SorvikMagicView : public ToggleViewBase<SorvikMagicView>, public ILateStart {
 public:
  using BigDouble = Farcount::BigDouble;
  /// How far the price row moves up while the experience bar shows, in reference units.
  static constexpr float Price_Row_Lift = 44.0f;

  /// The magic list; row n (1-based) is magic n, a button with "Icon" and "Level" children.
  engine::Ref<engine::GameObject> contentsRootTrans;
  /// The detail panel of the selected magic.
  engine::Ref<engine::GameObject> upgradeRootTrans;
  int32_t curSelectIdx = 1;
  UpgradeType upgradeType = UpgradeType::Magic;

  // The detail panel's parts.
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> damageText;
  engine::Ref<engine::Text> bonusText;
  engine::Ref<engine::GameObject> priceRoot;
  engine::Ref<engine::Image> priceIcon;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Text> upgradeLabel;
  engine::Ref<engine::Text> selectLevelText;
  /// The selected cast level's mana cost beside the hero's mana pool and regeneration.
  engine::Ref<engine::Text> castManaText;
  engine::Ref<engine::Button> upSelectButton;
  engine::Ref<engine::Button> downSelectButton;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Text> equipLabel;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::GameObject> expBarRoot;
  engine::Ref<engine::Image> expFill;
  engine::Ref<engine::Text> expText;

  /// The records and data the tab reads and its purchases change.
  ScreenContext context;
  /// The stat sheet prices and refusals read (the hero screen gives the stat tab's shared
  /// sheet). Null: the stat tab's when the scene has one, else one built from the game data.
  const StatSheet* stats = nullptr;

  void BindLayout(LayoutBinder& binder) override;
  /// Recomputes the shared stat sheet, then redraws.
  void ActiveAction() override;
  void InactiveAction() override;
  /// Connects the list rows and the panel's buttons (once).
  void LateStart() override;

  void RefreshView();
  void RefreshContents(int n);
  void RefreshUpgradeInfo(int n);
  void ButtonDetailInfo(int idx);
  void ButtonInfo();
  void ButtonUpgrade();
  void ButtonUpSelectSkillLevel();
  void ButtonDownSelectSkillLevel();
  void ButtonEquip();

  /// The price of the step from `level` of magic `idx`, with the cost discount below 100.
  BigDouble UpgradePrice(int32_t idx, int64_t level) const;
  /// The magic experience the step from awakened `level` needs, with its discount.
  BigDouble ExpNeed(int64_t level) const;

 private:
  /// The sheet `stats` names, as described there.
  const StatSheet& Stats() const;
  std::string DamageManaText(int32_t n, int64_t level, int64_t selected) const;
  void ShowCastMana(int32_t n, int64_t selected);
  void ShowExpBar(bool show);
  void PaintUpgradeButton(bool enable);
  void Notice(std::string_view key);

  bool lateStarted = false;
  engine::Vec2 priceRowHome;
  mutable StatSheet builtStats_;
};

}  // namespace bw
