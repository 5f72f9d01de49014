/*
 * Lets a test drive the battle code directly and read back what it did. BattleFixture owns the
 * test doubles and hands the scene raw pointers to them, so the scene reads its stats from the
 * test's sheet and its output lands in containers the test can inspect. The user records are
 * process-wide singletons that each fixture replaces, so two fixtures cannot be used side by side.
 * Building a fixture loads no battle: a test first sets its stats and records, then calls Start,
 * then moves the battle on with Step or Seconds.
 */
#pragma once
// A headless battle scene on fresh records, with a stat sheet the test sets, a display that
// records what it was asked to show and a saver that counts saves.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleConfig.h"
#include "battle/BattleScene.h"
#include "battle/BattleServices.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "core/ServerTime.h"
#include "engine/Random.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace bw::test {

/// A stat sheet the test fills in.
class FixedStats : public IStatSource {
 public:
  StatSheet sheet;
  // Returns a copy, so a sheet already fetched does not follow later edits.
  StatSheet GetAllStats() override { return sheet; }
};

/// Records the result screens, popups and money effects it is asked to show.
class RecordingDisplay : public IBattleDisplay, public IPopupService {
 public:
  struct Result {
    rules::Rewards rewards;
    BattleSystemType systemType;
    bool win;
  };
  std::vector<Result> results;
  std::vector<std::string> popups;
  std::vector<MoneyEffectData> moneyEffects;
  std::vector<std::string> timeTexts;
  std::string stageText, waveText;
  int homeOpened = 0;
  int riftEffects = 0;

  // The unnamed flag is not recorded, so no test can check it.
  void OpenResultView(const rules::Rewards& rewards, bool, BattleSystemType systemType,
                      bool win) override {
    results.push_back({rewards, systemType, win});
  }
  void OpenTextPopup(const std::string& text, const std::string& title) override {
    // The title goes first although it is the second argument: text "Tutorial-3" under title "안내"
    // is stored as "안내:Tutorial-3".
    popups.push_back(title + ":" + text);
  }
  void ShowMoneyEffect(const MoneyEffectData& data) override { moneyEffects.push_back(data); }
  void SetTimeText(const std::string& text) override { timeTexts.push_back(text); }
  void SetStageText(const std::string& text) override { stageText = text; }
  void SetWaveText(const std::string& text) override { waveText = text; }
  void OpenHomeView() override { ++homeOpened; }
  void ShowRiftEffect() override { ++riftEffects; }
};

/// Counts saves instead of writing.
class CountingSaver : public IRecordSaver {
 public:
  int saves = 0;
  void SaveUserDataAll() override { ++saves; }
};

/// Plays back given values, then falls back to a seeded generator.
class ScriptedRandom : public engine::IRandom {
 public:
  // Separate queues, so an integer draw cannot use up a scripted float roll.
  std::deque<float> floats;
  std::deque<int> ints;
  // The fixed seed keeps unscripted draws the same from run to run.
  engine::SeededRandom fallback{7};
  int Range(int lo, int hi) override {
    if (ints.empty()) return fallback.Range(lo, hi);
    // A scripted value is returned without a check against lo and hi, so queue only values the
    // caller can handle.
    int v = ints.front();
    ints.pop_front();
    return v;
  }
  float Range(float lo, float hi) override {
    if (floats.empty()) return fallback.Range(lo, hi);
    float v = floats.front();
    floats.pop_front();
    return v;
  }
  // Leaves the queued floats alone; they serve Range only.
  float Value01() override { return fallback.Value01(); }
};

inline const BattleConfig& TestConfig() {
  // Loaded at first use and then shared. If loading throws, the static stays uninitialised and the
  // next call tries again.
  static const BattleConfig config = [] {
    std::string error;
    auto c = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
    if (!c) throw std::runtime_error(error);
    return *c;
  }();
  return config;
}

/// A battle scene on fresh records: automatic attack on, tutorials seen, a strong hero.
struct BattleFixture {
  FixedStats stats;
  RecordingDisplay display;
  CountingSaver saver;
  // Declared last so that it is destroyed first, while the stats, display and saver it points to
  // still exist.
  std::unique_ptr<BattleScene> battle;

  explicit BattleFixture(uint64_t seed = 1, const BattleConfig& config = TestConfig()) {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    Info().autoAttack = true;
    // These two tutorials would otherwise pop up at the first start and the first return home.
    Info().AddShowedTutoralNum(3);
    Info().AddShowedTutoralNum(4);
    SetStat(StatType::TotalMagicPower, 1e6);
    SetStat(StatType::TotalMana, 1000);
    SetStat(StatType::ManaRegen, 10);
    SetStat(StatType::CriticalChance, 0);
    SetStat(StatType::SuperCriChance, 0);
    BattleServices services;
    services.stats = &stats;
    services.display = &display;
    services.popups = &display;
    battle = std::make_unique<BattleScene>(config, services, seed);
    // The saver is attached through the view, after the scene is built.
    View().saver = &saver;
  }
  static UserInfoDataBase& Info() { return UserInfoDataBase::Inst(); }
  static UserBattleDataBase& Progress() { return UserBattleDataBase::Inst(); }
  // Changes only the sheet. A test that sets a stat during a battle calls
  // Hero().CalculateBaseStats() to have the hero take it up.
  void SetStat(StatType t, double v) { stats.sheet[t] = Farcount::BigDouble(v); }
  BattleView& View() { return battle->View(); }
  PlayerBehavior& Hero() { return battle->Hero(); }
  BattleAdventureSystem& Mode() { return battle->Adventure(); }
  void Start(BattleModeType mode = BattleModeType::Normal, AreaType area = AreaType::Forest,
             StageLevelType level = StageLevelType::Level1, int64_t stage = 1) {
    View().OnLoadBattleSystem(BattleSystemType::Adventure, mode, area, level, stage);
  }
  /// One lethal hit on every living enemy.
  void KillAll() {
    DamageInfo hit;
    hit.damage = Farcount::BigDouble(1.0, 300);
    // Iterates over a copy, because a lethal hit removes the enemy from the view's list at once.
    const auto enemies = View().enemys;
    for (EnemyBehavior* e : enemies) e->OnTakeDamage(hit);
  }
  void Step(int n = 1) { battle->Step(n); }
  void Seconds(double s) { battle->RunSeconds(s); }
};

}  // namespace bw::test
