#pragma once
// A simulated player's career: battles picked as a player would, played on a headless battle
// scene with the real battle code, and money spent between them by a strategy.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Strategy.h"
#include "Timeline.h"
#include "battle/BattleAdventureSystem.h"
#include "battle/BattleConfig.h"
#include "battle/BattleWaveModeSystem.h"
#include "battle/GameDataStatSource.h"
#include "core/BigDouble.h"

namespace bw {
namespace engine {
class IRandom;
}
class BattleScene;
class GameDataBase;
}  // namespace bw

namespace bw::sim {

class Career;

/// The battle to play next.
struct BattleChoice {
  BattleSystemType system = BattleSystemType::Adventure;
  BattleModeType mode = BattleModeType::Normal;
  StagePosition position;
  friend bool operator==(const BattleChoice&, const BattleChoice&) = default;
};

/// Picks the next battle of one game mode; modes are asked in order, the first answer wins.
class IBattlePicker {
 public:
  virtual ~IBattlePicker() = default;
  virtual std::optional<BattleChoice> Pick(Career& career) = 0;
  /// Told when a battle it picked starts.
  virtual void OnStarted(const BattleChoice& choice, double gameSeconds) {
    (void)choice, (void)gameSeconds;
  }
  /// Told when a battle it picked ended in a win.
  virtual void OnWon(const BattleChoice& choice, double gameSeconds) {
    (void)choice, (void)gameSeconds;
  }
  /// Told when a battle it picked ended in a loss.
  virtual void OnLost(const BattleChoice& choice, double gameSeconds) {
    (void)choice, (void)gameSeconds;
  }
};

/// A boss whose area's normal stages are all cleared, that holds a key and did not beat the
/// hero in the last half hour: the furthest such boss along the chain.
class AdventureBossPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
  void OnLost(const BattleChoice& choice, double gameSeconds) override;

 private:
  std::map<int64_t, double> lostAt_;  // boss key (chain index * 10 + boss) -> game seconds
};

/// The first normal stage not cleared along the chain (Forest to Snow, level 1 to 3); with
/// the whole chain cleared, its last stage until the portal opens.
class AdventureChainPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
};

/// Money spent per currency and upgrade, and the first minute each area-level was cleared.
struct CareerTotals {
  std::map<MoneyType, std::map<std::string, Farcount::BigDouble>> spent;  // currency -> upgrade
  std::map<std::string, int64_t> clearedAtMinute;                         // "Forest 1" -> minute
  int64_t stagesCleared = 0, stagesFailed = 0, bossesBeaten = 0, purchases = 0;
  int64_t subjugations = 0;                     // key spends on instant clears
  std::map<BattleSystemType, int64_t> battles;  // battles started per mode
};

class Career {
 public:
  /// Plays on the loaded records (UserInfoDataBase::Inst(), UserBattleDataBase::Inst()).
  Career(const BattleConfig& config, const GameDataBase& data, const IStrategy& strategy,
         uint64_t seed);
  ~Career();

  /// Plays until `seconds` of game time have passed in all, or `stop` is set; `progress` is
  /// called about every simulated minute with the game seconds so far.
  void Run(double seconds, const std::atomic<bool>* stop = nullptr,
           const std::function<void(double)>& progress = {});

  double GameSeconds() const { return gameSeconds_; }
  const std::vector<TimelineRow>& Rows() const { return rows_; }
  const CareerTotals& Totals() const { return totals_; }
  /// CPU seconds spent outside the battle steps: shopping, choosing battles, starting them
  /// (the scene's rebuild), timeline rows.
  double OverheadCpuSeconds() const { return overheadSeconds_; }
  const GameDataBase& Data() const { return *data_; }
  /// The battle scene's random source (subjugations draw from it).
  engine::IRandom& Random();
  void NoteSubjugation() { ++totals_.subjugations; }
  /// The hero's stat sheet as of the last purchase or minute.
  const StatSheet& Sheet() const { return sheet_; }

  /// Spends by the strategy until it stops; returns the purchases made ("stat1", ...).
  std::vector<std::string> Shop();
  /// Normal stages cleared along the chain and bosses beaten.
  static int64_t ChainStages();
  static int64_t BossesBeaten();

 private:
  void Start(const BattleChoice& choice);
  void OnStageEnd(const StageReport& r);
  void RecordMinute();
  void OnWaveEnd(const WaveReport& r);
  /// Answers a finished boss rush's end popup: the reward is taken, then home.
  void EndRush();

  const GameDataBase* data_;
  const IStrategy* strategy_;
  BattleConfig config_;
  GameDataStatSource stats_;
  std::unique_ptr<BattleScene> battle_;
  std::vector<std::unique_ptr<IBattlePicker>> pickers_;
  IBattlePicker* currentPicker_ = nullptr;
  BattleChoice current_;
  StatSheet sheet_;
  double gameSeconds_ = 0.0;
  double lastShop_ = -1e9;
  double startedAt_ = 0.0;
  double overheadSeconds_ = 0.0;
  int64_t nextMinute_ = 0;
  bool stageEnded_ = false;
  bool lastStageLost_ = false;
  std::string minutePurchases_;
  std::vector<TimelineRow> rows_;
  CareerTotals totals_;
};

}  // namespace bw::sim
