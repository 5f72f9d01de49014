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
/// How the last battle ended, for the result screen's line.
enum class BattleEndReason { None, Won, TimeOver, GaveUp };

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
  /// The stage clock ran out: remembers why the stage ended and, the first time the hero
  /// could not afford a cast in such a stage, says how a lower cast level helps.
  void OnStageTimeOver();
  BattleEndReason endReason = BattleEndReason::None;
  /// Numbers shown within this many seconds of each other and closer than
  /// `Damage_Text_Gap_Units` side by side (on one enemy, or on enemies standing together)
  /// take the lowest free row of `Damage_Text_Rows`, one row apart, so each stays readable;
  /// when every row is taken they go round the rows in turn.
  static constexpr double Damage_Text_Stack_Seconds = 0.3;
  static constexpr float Damage_Text_Row_Units = 0.42f;
  static constexpr float Damage_Text_Gap_Units = 1.3f;
  static constexpr int Damage_Text_Rows = 4;
  /// The once-per-save key of that hint (a content-popup entry of the profile).
  static constexpr const char* Cast_Mana_Hint_Key = "CastManaHint";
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
  /// A number shown lately: when, where (x) and in which row.
  struct RecentNumber {
    double time = 0.0;
    float x = 0.0f;
    int row = 0;
  };
  std::vector<RecentNumber> recentNumbers_;
  bool recentInTimeOrder_ = true;  // false once a number came in with an earlier time
  int numberTurn_ = 0;
  /// The row for a number at `x` now (and remembers it).
  int TakeNumberRow(float x);
};

}  // namespace bw
