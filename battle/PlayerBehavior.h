#pragma once
// The hero of a battle: casts the selected slot's magic at an aim point, holds the battle's
// copy of its combat numbers, spends and regains mana, and turns kills into levels.
#include <array>
#include <string>
#include <vector>

#include "battle/DamageInfo.h"
#include "core/BigDouble.h"
#include "data/StatSheet.h"
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw {

namespace engine {
class Animator;
}
class BattleView;
class UserBattleDataBase;
class UserInfoDataBase;

/// A weapon drawn on the hero: its icon, its turn about the view axis and whether it shows.
struct WeaponSprite {
  UpgradeType iconType = UpgradeType::Staff;
  int32_t iconIdx = 0;
  float rotation = 0.0f;
  bool visible = true;
};

/// The hero. Never moves; casts from pooled skill objects.
class PlayerBehavior : public engine::Component {
 public:
  static constexpr int Slot_Count = 8;
  using BigDouble = Farcount::BigDouble;

  /// `skillObjs`: the ten skill objects (magic 1 to 10); `skillObjOthers`: the child skill
  /// objects of magic 4, 8 and 10. `poolNames` and `otherPoolNames` name their pools.
  PlayerBehavior(std::vector<engine::GameObject*> skillObjs,
                 std::vector<engine::GameObject*> skillObjOthers,
                 std::vector<std::string> poolNames, std::vector<std::string> otherPoolNames);

  float Attack_Delay_Time = 0.4f;
  float curAttackElapsedTime = 0.0f;
  float Auto_Attack_Delay_Time = 0.6f;
  float curAutoAttackTime = 0.0f;
  float Mp_Regen_Delay_Time = 1.0f;
  float curMpRegenElapsedTime = 0.0f;
  engine::Vec3 curTouchPosition;
  engine::Vec3 skillSpawnPosition;
  engine::Animator* anim = nullptr;
  std::vector<engine::GameObject*> skillObjs;
  std::vector<engine::GameObject*> skillObjOthers;
  std::array<bool, Slot_Count> skillTransed{};
  std::array<BigDouble, Slot_Count> skillDamages{};
  std::array<BigDouble, Slot_Count> skillCriDamages{};
  std::array<BigDouble, Slot_Count> skillSuperCriDamages{};
  std::array<BigDouble, Slot_Count> skillMps{};
  std::array<std::string, Slot_Count> skillDamageTexts;
  std::array<std::string, Slot_Count> skillCriDamageTexts;
  std::array<std::string, Slot_Count> skillSuperCriDamageTexts;
  BigDouble maxMp;
  BigDouble curMp;
  BigDouble mpRegen;
  BigDouble maxExp;
  BattleView* battleView = nullptr;
  UserInfoDataBase* userInfoDataBase = nullptr;
  UserBattleDataBase* userBattleDataBase = nullptr;
  engine::Ref<engine::GameObject> levelUpEffect;
  engine::Ref<engine::GameObject> manaPotionEffect;
  StatSheet allStats;
  bool autoManaPotion = false;
  engine::Ref<engine::GameObject> spriteRoot;
  WeaponSprite staffSpriteBattle;
  WeaponSprite swordSpriteBattle;
  int throwSlotNum = 1;

  void InitBehavior(bool fastAttack, bool autoManaPotion);
  void RefreshCostume();
  /// The form model holds the art of the equipped staff and sword (also when they change
  /// during the battle).
  void RefreshWeaponLook();
  void CalculateBaseStats();
  void RefreshMps();
  void ClearPlayer();
  void RecoveryMPFull();
  void AddExp(BigDouble exp);
  void AddPLevelExp(BigDouble exp);
  bool UseMp();
  /// Casts refused for want of mana since the stage began (the mana was refilled).
  int manaShortCasts = 0;
  void AddMp(BigDouble point);
  void OnUseManaPotion();
  void OnServantManaRegen();
  DamageInfo GetSkillDamage(int magicIdx);
  void ButtonAllTrans();
  void OnSetTouchPosition(engine::Vec3 position);
  void OnThrowSkill();
  void OnThrowSkillEvent();

  /// A stat of `allStats` (0 when absent).
  BigDouble Stat(StatType statType) const;
  /// The percent factor: single-precision 0.01 as a big number.
  static BigDouble Percent();
  /// Level-ups seen so far (each AddExp or AddPLevelExp call with a gain counts once).
  int LevelUpEvents() const { return levelUpEvents_; }

 protected:
  void Awake() override;
  void FixedUpdate(float dt) override;

 private:
  void TakeReferences();
  void AfterLevelUp();
  void ShowManaEffect();

  /// The staff and sword the model was last given (family, number of each).
  std::array<int32_t, 4> shownWeapons_{};
  std::vector<std::string> poolNames_;
  std::vector<std::string> otherPoolNames_;
  int levelUpEvents_ = 0;
};

}  // namespace bw
