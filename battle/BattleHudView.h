#pragma once
// The battle screen's heads-up display: hero level, experience and mana bars, stage, wave and
// time texts, the eight magic slots with their costs, the automatic-attack and mana potion
// buttons, and the floating money gains.
#include <string>

#include "battle/BattleServices.h"
#include "ui/BaseViewStatic.h"

namespace bw {

class BattleView;

/// The display side of the battle screen; its widgets come from assets/ui/BattleHudView.json.
/// Every Refresh reads the hero, the records and the running battle and shows them.
class BattleHudView : public BaseViewStatic<BattleHudView> {
 public:
  using Color = engine::Color;

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Image> expBarImage;
  engine::Ref<engine::Text> mpText;
  engine::Ref<engine::Image> mpBarImage;
  engine::Ref<engine::Text> timeText;
  /// One child per slot in slot order: the icon image, its frame (first child) and its cost
  /// text (second child).
  engine::Ref<engine::GameObject> skillIconsRootTrans;
  engine::Ref<engine::Image> autoAttackImage;
  engine::Ref<engine::Text> stageText;
  engine::Ref<engine::Image> manaPotionImage;
  engine::Ref<engine::Text> manaPotionText;
  engine::Ref<engine::Text> waveText;
  /// The badge beside the stage text of a boss stage.
  engine::Ref<engine::GameObject> bossMark;
  engine::Ref<engine::Button> autoAttackButton;
  engine::Ref<engine::Button> manaPotionButton;
  engine::Ref<engine::Button> giveupButton;
  /// The field area under the HUD: presses there aim the hero's magic.
  engine::Ref<engine::GameObject> touchArea;
  /// Where the money gains rise; its first child is the template of the "MT" pool.
  engine::Ref<engine::GameObject> moneyEffectRoot;
  /// Where the damage numbers are drawn over the field; its first child is the template of
  /// the "DT" pool.
  engine::Ref<engine::GameObject> damageTextRoot;
  Color normalLevelBarColor = Color::Rgb8(0x9c, 0xd8, 0x4a);
  Color portalLevelBarColor = Color::Rgb8(0xb0, 0x6c, 0xf0);

  /// The battle controller the HUD shows (BattleView::Inst() when not set).
  BattleView* battleView = nullptr;

  void BindLayout(LayoutBinder& binder) override;

  void RefreshPlayerStat();
  void RefreshLevel();
  void RefreshExpBar();
  void RefreshMpBar();
  void RefreshAutoAttack();
  void ButtonAutoAttack();
  /// The running mode's stage text.
  void RefreshStageText();
  /// The potion's text: the ManaPotion stat and "%".
  void RefreshManaPotion();
  /// The potion shown as available again.
  void ResetManaPotion();
  /// The potion shown as drunk (half transparent).
  void ShowManaPotionUsed();
  void ButtonUseManaPotion();
  void RefreshSkillIcons();
  void ButtonSkillSelect(int num);
  void ButtonGiveup();
  void SetExpBarPortalColor(bool portal);
  /// Shows one money gain rising from the effect root (an object of the "MT" pool).
  void ShowMoneyEffect(const MoneyEffectData& data);

  /// The template the "MT" pool copies.
  engine::GameObject* MoneyEffectTemplate() const;
  /// The template the "DT" pool copies (a DamageText with its drawn label), or null.
  engine::GameObject* DamageTextTemplate() const;
  /// "##0.00" of a percentage, as the bars show it: 15 significant digits, then two decimals
  /// rounded half away from zero (12.345 -> "12.35").
  static std::string FormatPercent(double percent);
  /// Whether the magic has been learned (its upgrade level is above 0).
  static bool IsLearnedMagic(int32_t magicNum);

 private:
  BattleView* View() const;
  /// Bar text and fill for `part` of `whole` (0 shows "0%" and an empty bar).
  static void SetBar(engine::Text* text, engine::Image* bar, const Farcount::BigDouble& part,
                     const Farcount::BigDouble& whole);
};

}  // namespace bw
