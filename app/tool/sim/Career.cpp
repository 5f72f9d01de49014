/*
 * Plays the game without a window on simulated time: pickers propose battles, BattleScene steps
 * them, and shopping and one timeline row per game minute come in between. Run drives it all.
 * Callbacks fired during a step only set flags and counters; Run then reports the result to the
 * picker that chose the battle, shops and starts the next one. Progress lives in the global
 * UserInfoDataBase and UserBattleDataBase instances, which must exist before a Career is built.
 * sheet_ is a copy of the stats derived from them and must be recomputed after they change.
 */
#include "Career.h"

#include <cmath>
#include <ctime>

#include "ModePickers.h"
#include "battle/BattleBossRushSystem.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "battle/BattlePortalSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleView.h"
#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "rules/ServantPurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/PortalStageSelectView.h"

namespace bw::sim {

using Farcount::BigDouble;

namespace {

constexpr int Area_Count = 6;
// The chain runs through the six areas at each of three levels, which makes 18 links, numbered
// from 0.
constexpr int Chain_Length = 3 * Area_Count;
// Game seconds, not real ones. Shopping also waits for a stage to end, so the true gap is often
// longer.
constexpr double Shop_Interval_Seconds = 60.0;
constexpr double Boss_Retry_Seconds = 30.0 * 60.0;
// Bounds one visit, so the loop in Shop ends even if the strategy keeps finding something to buy.
constexpr int Max_Purchases_Per_Visit = 500;
// A boss rush still climbing after this long is given up (its reward is then taken).
constexpr double Rush_Give_Up_Seconds = 20.0 * 60.0;

// Both enums are counted from 1. Link 7 gives area 7 % 6 + 1 = 2 and level 7 / 6 + 1 = 2;
// AdventureBossPicker::OnLost does the reverse and must change with it.
StagePosition ChainPosition(int i, int64_t stage = 1) {
  return {static_cast<AreaType>(i % Area_Count + 1),
          static_cast<StageLevelType>(i / Area_Count + 1), stage};
}

// Returns a reference into the global record, so callers see the current progress and not a copy.
UserBattleDataBase::ClearStageData& Clear(int i, BattleModeType mode) {
  const StagePosition p = ChainPosition(i);
  return UserBattleDataBase::Inst().GetClearStageData(p.areaType, mode, p.stageLevelType);
}

// Saves nothing: the records stay in memory.
class NoSave : public IRecordSaver {
 public:
  void SaveUserDataAll() override {}
};
// The view keeps only a pointer to the saver, so the object has static storage and outlives the
// battle scenes that use it.
NoSave no_save;

// CPU time of the calling thread; only the difference between two calls has a meaning.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// Each link is capped at its last stage, so a counter that runs past the end cannot inflate the
// total.
int64_t Career::ChainStages() {
  int64_t n = 0;
  for (int i = 0; i < Chain_Length; ++i)
    n += std::min<int64_t>(Clear(i, BattleModeType::Normal).clearStageNum,
                           StageFormulas::GetLastNormalStageNum());
  return n;
}

int64_t Career::BossesBeaten() {
  int64_t n = 0;
  for (int i = 0; i < Chain_Length; ++i)
    n += std::min<int64_t>(Clear(i, BattleModeType::Boss).clearStageNum,
                           StageFormulas::GetLastBossStageNum());
  return n;
}

// Finds the first link that is not finished and goes on after its last cleared stage: with 12
// stages cleared it offers stage 13. Later links are not looked at until the earlier ones are
// complete.
std::optional<BattleChoice> AdventureChainPicker::Pick(Career&) {
  for (int i = 0; i < Chain_Length; ++i) {
    const int64_t cleared = Clear(i, BattleModeType::Normal).clearStageNum;
    if (cleared < StageFormulas::GetLastNormalStageNum())
      return BattleChoice{BattleSystemType::Adventure, BattleModeType::Normal,
                          ChainPosition(i, cleared + 1)};
  }
  // The whole chain is cleared: the portal takes over, else keep farming the last stage.
  if (PortalStageSelectView::IsUnlocked()) return std::nullopt;
  // Without the portal there is always an offer here, so the career never runs out of battles
  // while the portal is locked.
  return BattleChoice{BattleSystemType::Adventure, BattleModeType::Normal,
                      ChainPosition(Chain_Length - 1, StageFormulas::GetLastNormalStageNum())};
}

// Later matches overwrite `best`, so the result is the highest open boss of the furthest link that
// has one. No value means that no boss can be fought now.
std::optional<BattleChoice> AdventureBossPicker::Pick(Career& career) {
  const StatSheet& sheet = career.Sheet();
  rules::BossKeyRules keys([]() -> UserBattleDataBase& { return UserBattleDataBase::Inst(); },
                           [&sheet]() { return &sheet; });
  // Has to come before the CanEnterBoss tests, so that keys regained on the game clock since the
  // last pick are counted.
  keys.RefreshAllKeyCount();
  std::optional<BattleChoice> best;
  for (int i = 0; i < Chain_Length; ++i) {
    // The chain is cleared in order, so the first link with normal stages left ends the search for
    // bosses.
    if (Clear(i, BattleModeType::Normal).clearStageNum < StageFormulas::GetLastNormalStageNum())
      break;
    auto& bosses = Clear(i, BattleModeType::Boss);
    for (int64_t n = 1; n <= StageFormulas::GetLastBossStageNum(); ++n) {
      if (!rules::CanEnterBoss(bosses, n)) continue;
      // The key joins link and boss number: link 7, boss 2 gives 72. Keys stay distinct as long as
      // boss numbers are below 10. A boss lost less than 1800 game seconds ago is passed over, so
      // one that is too strong does not use up each new key.
      auto lost = lostAt_.find(i * 10 + n);
      if (lost != lostAt_.end() && career.GameSeconds() - lost->second < Boss_Retry_Seconds)
        continue;
      best = BattleChoice{BattleSystemType::Adventure, BattleModeType::Boss, ChainPosition(i, n)};
    }
  }
  return best;
}

// Works the link number back from the position: level 2, area 2 gives (2 - 1) * 6 + 2 - 1 = 7, the
// same number that Pick uses for its key.
void AdventureBossPicker::OnLost(const BattleChoice& c, double gameSeconds) {
  const int i = (static_cast<int>(c.position.stageLevelType) - 1) * Area_Count +
                static_cast<int>(c.position.areaType) - 1;
  lostAt_[i * 10 + c.position.stageIdx] = gameSeconds;
}

Career::Career(const BattleConfig& config, const GameDataBase& data, const IStrategy& strategy,
               uint64_t seed)
    : data_(&data), strategy_(&strategy), config_(config), stats_(data) {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  // Nobody presses buttons here, so attacking and retrying must run by themselves.
  info.autoAttack = true;
  info.autoRetry = true;
  info.autoAreaLimit = info.autoLevelLimit = false;
  info.AddShowedTutoralNum(3);
  info.AddShowedTutoralNum(4);
  BattleServices services;
  services.stats = &stats_;
  battle_ = std::make_unique<BattleScene>(config_, services, seed);
  battle_->GetScene().SetDrawn(false);  // no window: skip work that only feeds the picture
  battle_->View().saver = &no_save;
  // The callbacks hold `this`, so the career must stay at its address while the scene exists. Boss
  // rushes have no callback here; EndRush sets the same flags for them.
  battle_->Adventure().onStageEnd = [this](const StageReport& r) { OnStageEnd(r); };
  battle_->Invasion().onWaveEnd = [this](const WaveReport& r) { OnWaveEnd(r); };
  battle_->Portal().onWaveEnd = [this](const WaveReport& r) { OnWaveEnd(r); };
  // Battles behind keys first (the earliest in this list wins), then the chain, then the
  // portal's own chain once the adventure is done.
  pickers_.push_back(std::make_unique<AdventureBossPicker>());
  pickers_.push_back(std::make_unique<PortalBossPicker>());
  pickers_.push_back(std::make_unique<InvasionPicker>());
  pickers_.push_back(std::make_unique<BossRushPicker>());
  pickers_.push_back(std::make_unique<AdventureChainPicker>());
  pickers_.push_back(std::make_unique<PortalNormalPicker>());
  // Makes Sheet() usable straight after construction, before the first shop visit or timeline row.
  sheet_ = data.GetAllStats(info, UserBattleDataBase::Inst());
}

Career::~Career() = default;

// Runs inside battle_->Step(), so it only notes the result; starting or stopping battles is left
// to Run once the step is over.
void Career::OnStageEnd(const StageReport& r) {
  stageEnded_ = true;
  lastStageLost_ = !r.cleared;
  ++(r.cleared ? totals_.stagesCleared : totals_.stagesFailed);
  if (r.cleared && r.battleModeType == BattleModeType::Boss) ++totals_.bossesBeaten;
  // emplace keeps the first entry, so farming the last stage again does not move the time at which
  // the area was cleared.
  if (r.cleared && r.battleModeType == BattleModeType::Normal &&
      r.position.stageIdx == StageFormulas::GetLastNormalStageNum()) {
    const std::string name = EnumName(r.position.areaType) + " " +
                             std::to_string(static_cast<int>(r.position.stageLevelType));
    totals_.clearedAtMinute.emplace(name, static_cast<int64_t>(gameSeconds_ / 60.0));
  }
}

// Hands out the scene's own generator, so a draw made by a caller shifts the random sequence of
// the battles that follow.
engine::IRandom& Career::Random() { return battle_->GetScene().Random(); }

// A cleared wave before the last is only a step on the way and is ignored. A lost wave, or
// clearing wave Max_Wave_Num, counts as the end of the stage.
void Career::OnWaveEnd(const WaveReport& r) {
  if (r.cleared && r.wave < BattleModeSystem::Max_Wave_Num) return;
  stageEnded_ = true;
  lastStageLost_ = !r.cleared;
  ++(r.cleared ? totals_.stagesCleared : totals_.stagesFailed);
}

// The order matters: giving up a running rush comes first, then the choice in the end popup, then
// the way home. The rush counts as won, so Run calls OnWon for it.
void Career::EndRush() {
  BattleBossRushSystem& rush = battle_->BossRush();
  if (battle_->View().battlePlaying) battle_->View().ButtonGiveup();
  // Without the popup there is nothing to confirm, and stageEnded_ stays as it was.
  if (!rush.EndPopupShown()) return;
  rush.ButtonBossRussEndActionSelect(true);
  battle_->View().OnGoHome();
  stageEnded_ = true;
  lastStageLost_ = false;
}

// Closes the running battle before current_ is overwritten, because the old system decides how: a
// boss rush goes through EndRush, other battles are simply given up.
void Career::Start(const BattleChoice& choice) {
  BattleView& view = battle_->View();
  if (current_.system == BattleSystemType::BossRush) {
    EndRush();
  } else if (view.battlePlaying) {
    view.ButtonGiveup();
  }
  current_ = choice;
  startedAt_ = gameSeconds_;
  ++totals_.battles[choice.system];
  if (currentPicker_ != nullptr) currentPicker_->OnStarted(choice, gameSeconds_);
  view.OnLoadBattleSystem(choice.system, choice.mode, choice.position.areaType,
                          choice.position.stageLevelType, choice.position.stageIdx);
}

// Buys one offer at a time until the strategy declines, a purchase is refused or the cap is
// reached, and returns the names in buying order, with repeats.
std::vector<std::string> Career::Shop() {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  std::vector<std::string> bought;
  sheet_ = data_->GetAllStats(info, progress);  // levels gained since the last minute count
  for (int k = 0; k < Max_Purchases_Per_Visit; ++k) {
    // Listed anew in each round, since the last purchase changed the money and the stats that the
    // offers are based on.
    std::vector<Offer> offers = ListOffers(*data_, info, progress, sheet_);
    const std::optional<size_t> pick = strategy_->Choose(offers);
    if (!pick || *pick >= offers.size()) break;
    const Offer& o = offers[*pick];
    // A refused purchase ends the visit; going on would let the strategy pick the same offer until
    // the cap.
    if (!Buy(o, *data_, info, progress, sheet_)) break;
    // Booked only after the purchase went through. One offer may cost several currencies, and each
    // is kept apart by upgrade family.
    for (const auto& [currency, amount] : o.costs)
      totals_.spent[currency][FamilyName(o.family)] += amount;
    ++totals_.purchases;
    bought.push_back(o.Name());
    sheet_ = data_->GetAllStats(info, progress);
  }
  if (!bought.empty()) {
    info.lastSelectSlotNum = BestSlot(info, sheet_).first;
    // The newest servant is the strongest: the servant screen's equip button.
    if (info.servantUpgradeLevel > 0 && info.equipedServantIdx != info.servantUpgradeLevel)
      rules::EquipServant(info, info.servantUpgradeLevel);
  }
  return bought;
}

// Takes a snapshot for minute nextMinute_ and then advances it, so the rows follow each other
// without gaps.
void Career::RecordMinute() {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  TimelineRow row;
  row.minute = nextMinute_;
  row.normalStage = ChainStages();
  row.bossStage = BossesBeaten();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  const auto& invasion = progress.devildomInvasionStageData();
  row.invasionStage = invasion.clearStageNum;
  for (const auto& b : invasion.devildomInvasionBossData) row.invasionBosses += b.clearCount;
  row.rushMoney2 = progress.bossRushStageData(BossRushType::Money2).clearStageNum;
  row.rushMoney3 = progress.bossRushStageData(BossRushType::Money3).clearStageNum;
  row.portalStage = progress.portalNormalStageData().clearStageNum;
  row.portalBoss = progress.portalBossStageData().clearStageNum;
  row.heroLevel = info.level;
  row.portalLevel = progress.plevel;
  sheet_ = data_->GetAllStats(info, UserBattleDataBase::Inst());
  auto power = sheet_.find(StatType::TotalMagicPower);
  // The exponent is the base-10 logarithm, so a power of 1000 gives 3; a missing or zero power
  // gives 0.
  row.powerExponent = power != sheet_.end() && power->second > BigDouble(0.0, 0)
                          ? BigDouble::AbsLog10(power->second)
                          : 0.0;
  for (MoneyType t : TrackedCurrencies()) {
    const BigDouble m = info.GetMoney(t);
    // -1 marks an empty purse, which keeps it apart from a balance of 1, whose logarithm is 0.
    row.currencyLog10.push_back(m > BigDouble(0.0, 0) ? BigDouble::AbsLog10(m) : -1.0);
  }
  // "stat1 stat1 magic2" becomes "stat1x2 magic2".
  std::map<std::string, int> counts;
  // The map sorts by name, so this list keeps the order in which things were first bought.
  std::vector<std::string> order;
  size_t p = 0;
  // Splits at spaces, so offer names must not contain any: a name of two words would be counted as
  // two purchases.
  while (p < minutePurchases_.size()) {
    size_t q = minutePurchases_.find(' ', p);
    if (q == std::string::npos) q = minutePurchases_.size();
    const std::string w = minutePurchases_.substr(p, q - p);
    if (!w.empty() && counts[w]++ == 0) order.push_back(w);
    p = q + 1;
  }
  for (const std::string& w : order) {
    if (!row.purchases.empty()) row.purchases += ' ';
    row.purchases += w + (counts[w] > 1 ? "x" + std::to_string(counts[w]) : "");
  }
  // Emptied once written, so a purchase appears in one row only.
  minutePurchases_.clear();
  rows_.push_back(std::move(row));
  ++nextMinute_;
}

// `seconds` is the total game time to reach, not an amount to add, so a later call goes on from
// where the last one stopped.
void Career::Run(double seconds, const std::atomic<bool>* stop,
                 const std::function<void(double)>& progress) {
  // The time at game second zero. Each later clock value is this plus gameSeconds_, so rounding
  // errors do not pile up in the clock.
  const DateTime start = ServerTime::UtcTime.AddSeconds(-gameSeconds_);
  const double dt = static_cast<double>(config_.fixedDeltaTime);
  BattleView& view = battle_->View();
  // Asks the pickers in list order and takes the first offer. If none has one, no battle is
  // started.
  auto pickAndStart = [&] {
    for (auto& picker : pickers_) {
      if (auto choice = picker->Pick(*this)) {
        currentPicker_ = picker.get();
        Start(*choice);
        return;
      }
    }
  };
  if (rows_.empty()) RecordMinute();
  if (!view.battlePlaying) pickAndStart();
  // `stop` is read once per step, so an interrupt takes effect between two steps and never in the
  // middle of one.
  while (gameSeconds_ < seconds && !(stop != nullptr && stop->load())) {
    battle_->Step();
    gameSeconds_ += dt;
    // Writes at most one row per step, which is enough while a step is shorter than a minute.
    if (gameSeconds_ >= static_cast<double>(nextMinute_) * 60.0) {
      const double t0 = ThreadCpuSeconds();
      // The game clock moves only here and after a stage end, not with each step, so key
      // regeneration advances in jumps of up to a minute.
      ServerTime::UtcTime = start.AddSeconds(gameSeconds_);
      RecordMinute();
      if (progress) progress(gameSeconds_);
      overheadSeconds_ += ThreadCpuSeconds() - t0;
    }
    // A rush that has stopped playing still needs its popup confirmed, and one still running after
    // 1200 game seconds is cut off. EndRush then sets stageEnded_, so the code below treats it
    // like any other ending.
    if (current_.system == BattleSystemType::BossRush &&
        (!view.battlePlaying || gameSeconds_ - startedAt_ >= Rush_Give_Up_Seconds))
      EndRush();
    // In the middle of a battle there is nothing to decide; only a stage end or an idle view gets
    // past this line.
    if (!stageEnded_ && view.battlePlaying) continue;
    const double t0 = ThreadCpuSeconds();
    // The flag is copied and cleared before a new battle starts, so that one ending is handled
    // once.
    const bool ended = stageEnded_;
    stageEnded_ = false;
    ServerTime::UtcTime = start.AddSeconds(gameSeconds_);
    if (ended && currentPicker_ != nullptr) {
      if (lastStageLost_) {
        // current_ still describes the battle that ended, since Start has not yet replaced it.
        currentPicker_->OnLost(current_, gameSeconds_);
      } else {
        currentPicker_->OnWon(current_, gameSeconds_);
      }
    }
    bool restart = !view.battlePlaying;
    // After a visit at 50 s, a stage ending at 70 s is too early with a gap of 20, while one
    // ending at 110 s leads to the next visit.
    if (ended && gameSeconds_ - lastShop_ >= Shop_Interval_Seconds) {
      lastShop_ = gameSeconds_;
      const std::vector<std::string> bought = Shop();
      for (const std::string& b : bought)
        minutePurchases_ += (minutePurchases_.empty() ? "" : " ") + b;
      // Any purchase makes the pickers choose again; Start then gives up a battle that is still
      // running.
      if (!bought.empty()) restart = true;
      // A battle earlier in the list (a key waiting) interrupts the current one.
      for (auto& picker : pickers_) {
        // Stops at the current picker, so only those ahead of it can interrupt. The offer found
        // here is dropped, and pickAndStart asks again.
        if (restart || picker.get() == currentPicker_) break;
        if (picker->Pick(*this)) restart = true;
      }
    }
    // Without a restart the running battle simply continues, as it does between stages under
    // automatic retry.
    if (restart) pickAndStart();
    overheadSeconds_ += ThreadCpuSeconds() - t0;
  }
}

}  // namespace bw::sim
