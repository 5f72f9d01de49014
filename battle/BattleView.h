#pragma once
// The battle screen's controller: picks the mode for a battle system, clears the field, keeps
// the living enemies and the money won, hands every physics step to the mode, and ends the
// battle with the result screen or a return home.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleConfig.h"
#include "battle/BattleServices.h"
#include "battle/DamageInfo.h"
#include "core/BigDouble.h"
#include "core/Enums.h"
#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw {

class BattleModeSystem;
class BattleTemplates;
class EnemyBehavior;
class PlayerBehavior;

/// Saves every record (the battle saves after each stage and at the end of a battle).
class IRecordSaver {
 public:
  virtual ~IRecordSaver() = default;
  virtual void SaveUserDataAll();
};

/// The battle screen (a scene singleton) and the controller of the one running battle.
class BattleView : public engine::Component, public SimpleStaticMono<BattleView> {
 public:
  BattleView(BattleConfig config, BattleServices services, BattleTemplates& templates);

  // ---- scene values ----
  BattleConfig config;
  BattleServices services;
  BattleTemplates* templates;
  IRecordSaver* saver = nullptr;  // null: DataBaseRoot::SaveUserDataAll

  // ---- battle flow ----
  bool battlePlaying = false;
  BattleStateType battleState = BattleStateType::Wait;
  engine::Vec2 enemyCreateAreaMax, enemyCreateAreaMin;
  engine::Vec2 maxArea, minArea;
  std::string Hp_Bar_Pool_Name, Damage_Text_Pool_Name, Money_Effect_Pool_Name;
  PlayerBehavior* playerBehavior = nullptr;
  std::vector<EnemyBehavior*> enemys;
  engine::Ref<engine::GameObject> mapObj;
  bool usedManaPotion = false;
  std::vector<MoneyEffectData> moneyEffectDatas;
  std::vector<BattleModeSystem*> battleModeSystems;
  rules::Rewards rewards;  // the battle's gains, in the order of first gain
  BattleSystemType battleSystemType = BattleSystemType::Adventure;
  BattleModeSystem* curBattleModeSystem = nullptr;
  engine::Ref<engine::GameObject> servantObj;
  engine::Ref<engine::GameObject> servantManaBulletObj;

  /// Creates the "HB", "DT" and "MT" pools and hides the servant's bullet (after set-up).
  void LateStart();

  void OnLoadBattleSystem(BattleSystemType systemType, BattleModeType modeType, AreaType areaType,
                          StageLevelType levelType, int64_t stageIdx);
  BattleModeSystem* GetBattleSystem(BattleSystemType systemType) const;
  void ClearBattle();
  void ClearEnemys();
  void CreateServant();
  void OnDieEnemy(EnemyBehavior& enemy);
  void OnBattleEnd(bool win);
  void ButtonGiveup();
  void OnGoHome();
  /// Pays a gain by the tripling rule and queues its money effect.
  void AddMoney(MoneyType moneyType, Farcount::BigDouble point);
  /// The enemy nearest the hero (the earlier one on ties). Needs at least one enemy.
  engine::Transform& GetNearEnemy() const;
  /// A shuffled copy of the living enemies.
  std::vector<EnemyBehavior*> GetSuffleEnemysList() const;
  void ShowDamageText(EnemyBehavior& enemy, const DamageInfo& info);

  // ---- display refreshes used by the battle flow ----
  void ButtonUseManaPotion();
  void ResetManaPotion();
  void RefreshMpBar() { services.Display().RefreshMpBar(); }
  void RefreshExpBar() { services.Display().RefreshExpBar(); }
  void RefreshStageText();

  /// Saves every record through `saver`.
  void SaveUserDataAll();
  /// Physics steps the battle has run while playing (for the tools).
  uint64_t PlayingSteps() const { return playingSteps_; }

 protected:
  void FixedUpdate(float dt) override;

 private:
  engine::Routine ShowResultView(bool win);
  uint64_t playingSteps_ = 0;
};

}  // namespace bw
