/*
 * Brings a saved profile and its battle progress up to date by running the upgrade steps it has
 * not yet had. RunVersionCheck walks the Steps table from top to bottom, asks the checker about
 * each version string and calls the steps not yet applied. The steps change the records through
 * the shared context: payments go through Pay, which credits the money and queues a popup, and
 * full key refills go through AllKeyReset, which the checker limits to one per start. Order
 * matters, because a step works on the values that earlier ones left, for example when VIP points
 * are paid out in one step and zeroed in the next.
 */
#include "rules/VersionSteps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "core/EnumTraits.h"
#include "data/AchievementFormulas.h"
#include "data/DevildomFormulas.h"
#include "data/FormulaMath.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/BossKeys.h"
#include "rules/DailyReward.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw::rules {

namespace {

using Farcount::BigDouble;
using Ctx = VersionStepContext;
using formula::B;
using formula::Ceil;

/// Sums over a count read from a save run at most this many terms, so a damaged count
/// cannot stall the start (no honest profile comes near it).
constexpr int64_t Max_Summed_Terms = 100000;
// A negative count becomes 0, so a loop over it does not run.
int64_t Terms(int64_t count) { return std::clamp<int64_t>(count, 0, Max_Summed_Terms); }
int64_t Terms(const BigDouble& count) {
  const double c = count.ToDouble();
  // Written as a negated comparison so that NaN also gives 0; `c <= 0.0` would let it through. The
  // upper limit is tested before the cast below, because casting a double outside the int64 range
  // is undefined.
  if (!(c > 0.0)) return 0;
  return c >= static_cast<double>(Max_Summed_Terms) ? Max_Summed_Terms : static_cast<int64_t>(c);
}

MoneyType Resource(int32_t id) { return static_cast<MoneyType>(id); }

/// Every boss of every boss-mode progress entry: keys to the area's cap, next key due `at`.
void RefillAdventureBossKeys(Ctx& c, DateTime at) {
  // Built once before the loop: the caps depend on the stats, and refilling keys here should not
  // mean recomputing the sheet for each boss.
  const StatSheet stats = c.Stats();
  for (auto& clear : c.progress.clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    const int32_t cap = MaxBossKeyCount(clear.areaType, &stats);
    for (auto& boss : clear.bossClearDatas) {
      boss.keyCount = cap;
      boss.keyAddTime = at;
    }
  }
}

void FastAttackDefaults(Ctx& c) {
  c.profile.autoAttackFast = true;
  c.profile.autoAttackFastDevildom = true;
  // The devildom switch takes over the player's existing mana potion choice instead of a fixed
  // default.
  c.profile.autoManaPotionDevildom = c.profile.autoManaPotion;
}

// Moves amounts stored under ids 106, 206 ... 606 to the ids one lower, 105, 205 ... 605, then
// pays a flat 1500000 Money2 for each invasion boss with at least 12 clears. Pay adds to whatever
// the right id already holds.
void MoveStrayInvasionResources(Ctx& c) {
  for (int32_t a = 1; a <= 6; ++a) {
    const MoneyType wrong = Resource(a * 100 + 6);
    const MoneyType right = Resource(a * 100 + 5);
    const BigDouble* amount = c.profile.moneys.Find(wrong);
    if (amount == nullptr || !(*amount > BigDouble(0.0))) continue;
    // Copied by value before Remove, because `amount` points at the entry that is about to go.
    const BigDouble moved = *amount;
    c.profile.moneys.Remove(wrong);
    c.Pay("마계 침공 일반 오류 정정 지급", right, moved, true);
  }
  for (const auto& boss : c.progress.devildomInvasionStageData().devildomInvasionBossData) {
    if (boss.clearCount >= 12)
      c.Pay("마계 침공 보스 보상 상승 차액", MoneyType::Money2, B(1500000.0));
  }
}

// Puts magic n in slot n for every slot, selects slot 1, and pays the Money3 by which the current
// invasion boss reward exceeds the former one.
void DefaultSlotsAndInvasionBossMoney3(Ctx& c) {
  for (int32_t n = 1; n <= UserInfoDataBase::Magic_Place_Slot_Count; ++n)
    c.profile.PlaceMagic(n, n);
  c.profile.lastSelectSlotNum = 1;
  BigDouble paidNew(0.0);
  BigDouble paidOld(0.0);
  for (const auto& boss : c.progress.devildomInvasionStageData().devildomInvasionBossData) {
    const int64_t count = Terms(boss.clearCount);
    // `k` counts the clears before this one. The former reward grew by 60 a clear, so three clears
    // give 60 + 120 + 180 = 360, and 1080 after the tripling below.
    for (int64_t k = 0; k < count; ++k) {
      paidNew += DevildomFormulas::CalculateDevildomStageMoney3(BattleSystemType::DevildomInvasion,
                                                                BattleModeType::Boss, boss.idx, k);
      paidOld += B(static_cast<double>(60 * (k + 1)));
    }
  }
  const BigDouble diff = paidNew * B(3.0) - paidOld * B(3.0);
  // Only a positive difference is paid; where the new formula gives less, the player keeps what
  // was earned.
  if (diff > BigDouble(0.0)) c.Pay("마계 침공 보스 보상 상승 차액", MoneyType::Money3, diff);
}

void SetAchievementAndBossFirstClears(Ctx& c) {
  constexpr auto Set = AchievementType::EquipmentSetCompleteCount;
  const int64_t count = Terms(c.profile.GetAchievementData(Set).completeCount);
  BigDouble paidOld(0.0);
  BigDouble paidNew(0.0);
  // The former reward tripled with each completion up to 2000000: 1500 at p = 0, 4500 at p = 1,
  // 1093500 at p = 6, and the cap from p = 7, where the formula gives 3280500.
  for (int64_t p = 0; p < count; ++p) {
    paidOld +=
        formula::Cap(Ceil(B(1500.0) * formula::Pow(B(3.0), static_cast<double>(p))), 2000000.0);
    paidNew += AchievementFormulas::GetAchievementRewardPoint(Set, B(p));
  }
  const BigDouble diff = paidNew - paidOld;
  if (diff > BigDouble(0.0)) c.Pay("장비 세트 업적 보상 상승 차액 지급", MoneyType::Money2, diff);
  // Boss stages beyond the last one do not exist; a larger count is damage, not progress.
  for (auto& clear : c.progress.clearStageData) {
    if (clear.battleModeType != BattleModeType::Boss) continue;
    const int64_t last =
        std::min<int64_t>(clear.clearStageNum, StageFormulas::GetLastBossStageNum());
    for (int64_t n = 1; n <= last; ++n) {
      if (clear.IsClearStage(n)) clear.GetBossClearData(n).firstRewarded = 1;
    }
  }
}

// Sets the portal level to 1 whatever it was, adds two portal boss keys and pays by VIP level. At
// level 3 the first track pays 90000000 Money2 and the second 900000 Money3.
void PortalLevelAndVipBonus(Ctx& c) {
  c.progress.plevel = 1;
  c.progress.portalBossStageData().AddKey(2);
  if (c.profile.vip1Level >= 1) {
    c.Pay("VIP 보너스", MoneyType::Money2,
          B(static_cast<double>(c.profile.vip1Level)) * B(30000000.0), false, "Shop-1");
  }
  if (c.profile.vip2Level >= 1) {
    c.Pay("VIP 보너스", MoneyType::Money3,
          B(static_cast<double>(c.profile.vip2Level)) * B(300000.0), false, "Shop-2");
  }
}

void AdventureAndInvasionKeyRefill(Ctx& c) {
  RefillAdventureBossKeys(c, c.serverNow);
  auto& invasion = c.progress.devildomInvasionStageData();
  invasion.keyCount = StageFormulas::GetDevildomInvasionKeyCount() + 4;
  // The invasion keys are timed by the device clock, while the adventure boss keys above use the
  // server clock.
  invasion.keyAddTime = c.deviceNow;
}

/// The refund of one made portal part: (cost entry position, amount) pairs.
using Refund = std::vector<std::pair<size_t, double>>;

// The currency comes from the part's current cost list, so the refund tables depend on the order
// of its entries. Positions past the end of the list are skipped, and `owed` must already hold the
// currency, since nothing is inserted here.
void AddRefund(std::map<MoneyType, BigDouble>& owed, const EquipmentSetData::EquipmentData& part,
               const Refund& refund) {
  for (const auto& [i, amount] : refund) {
    if (i >= part.costDatas.size()) continue;
    auto it = owed.find(part.costDatas[i].moneyType);
    if (it != owed.end()) it->second += B(amount);
  }
}

// `position` is the index in the saved list of made sets, while `setIdx` looks up the set in the
// game data. Without data, without the set or without a saved entry, nothing is owed.
void RefundSet(Ctx& c, size_t position, int32_t setIdx, std::map<MoneyType, BigDouble>& owed) {
  auto& made = c.progress.portalEquipmentsData();
  if (position >= made.size() || c.data == nullptr) return;
  const EquipmentSetData* set = c.data->FindPortalEquipmentSetData(setIdx);
  if (set == nullptr) return;
  static const Refund First_Set = {{0, 16000}, {1, 16000}, {2, 7500}, {3, 1000}, {6, 16000},
                                   {7, 16000}, {8, 7500},  {9, 1000}, {11, 10}};
  // Positions 3 and 9 appear twice on purpose of the sum: both amounts go to the same entry, 2050
  // + 450 = 2500.
  static const Refund Second_Set = {{0, 25500}, {1, 25500}, {2, 12250}, {3, 2050},
                                    {3, 450},   {6, 25500}, {7, 25500}, {8, 12250},
                                    {9, 2050},  {9, 450},   {11, 20}};
  static const Refund Second_Set_Tenth = {{9, 20}};
  for (int32_t p : made[position].makedList) {
    auto part = std::find_if(set->equipmentDatas.begin(), set->equipmentDatas.end(),
                             [p](const auto& e) { return e.idx == p; });
    if (part == set->equipmentDatas.end()) continue;
    // Set 1 uses one table for all its parts. In set 2, parts numbered 10 and up get back only 20
    // of the currency at entry 9.
    AddRefund(owed, *part, setIdx == 1 ? First_Set : p >= 10 ? Second_Set_Tenth : Second_Set);
  }
}

void PortalEquipmentRefund(Ctx& c) {
  std::map<MoneyType, BigDouble> owed;
  // Every currency starts at zero so that AddRefund finds its entry. Collecting both sets here
  // first gives one popup per currency instead of one per part.
  for (MoneyType m : EnumValues<MoneyType>()) owed.emplace(m, BigDouble(0.0));
  RefundSet(c, 0, 1, owed);
  RefundSet(c, 1, 2, owed);
  for (const auto& [money, amount] : owed) {
    if (amount > BigDouble(0.0)) c.Pay("차원문 장비 비용 변경 차액", money, amount, true);
  }
}

void AdventureKeyRefill(Ctx& c) { RefillAdventureBossKeys(c, c.deviceNow); }

// Pulls progress back to fixed limits, and the order inside matters. The wipe for portal stage 301
// and above must come before the clamp to 190, which would hide it, and the VIP payouts come after
// the wipe, which would otherwise erase them.
void CapPortalAndInvasionProgress(Ctx& c) {
  c.AllKeyReset();
  auto& portal = c.progress.portalNormalStageData();
  if (portal.clearStageNum >= 301) {
    for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3})
      c.profile.moneys.Set(m, BigDouble(0.0));
  }
  // Only levels above 100 lose their experience; a profile at exactly 100 keeps it.
  if (c.progress.plevel >= 101) {
    c.progress.plevel = 100;
    c.progress.plevelExp = BigDouble(0.0);
  }
  if (portal.clearStageNum >= 191) {
    // The selected stage is set together with the cleared one, to the next stage, which is the
    // furthest a player may enter.
    portal.clearStageNum = 190;
    portal.selectStageNum = 191;
  }
  auto& boss = c.progress.portalBossStageData();
  if (boss.clearStageNum >= 21) {
    boss.clearStageNum = 20;
    boss.selectStageNum = 21;
  }
  if (boss.firstRewarded >= 21) boss.firstRewarded = 20;
  auto& invasion = c.progress.devildomInvasionStageData();
  if (invasion.clearStageNum >= 341) {
    invasion.clearStageNum = 340;
    invasion.selectStageNum = 341;
  }
  for (auto& b : invasion.devildomInvasionBossData) {
    if (b.clearCount >= 24) b.clearCount = 23;
  }
  // Each leftover point is worth 10000000 Money2 here and 100000 Money3 on the second track, so 7
  // points pay 70000000 or 700000. The points themselves stay until ClearVipPoints, the next step
  // in the table.
  if (c.profile.vip1Exp >= 1) {
    c.Pay("VIP 삭제 및 남은 점수 보상 지급", MoneyType::Money2,
          B(static_cast<double>(c.profile.vip1Exp)) * B(10000000.0));
  }
  if (c.profile.vip2Exp >= 1) {
    c.Pay("VIP 삭제 및 남은 점수 보상 지급", MoneyType::Money3,
          B(static_cast<double>(c.profile.vip2Exp)) * B(100000.0));
  }
}

void ClearVipPoints(Ctx& c) {
  c.profile.vip1Exp = 0;
  c.profile.vip2Exp = 0;
}

void PortalLevelFloor(Ctx& c) {
  if (c.progress.plevel < 1) c.progress.plevel = 1;
}

void BossRushKeyAndRefill(Ctx& c) {
  c.progress.bossRushStageDataM2().AddKey(1);
  c.progress.bossRushStageDataM3().AddKey(1);
  c.AllKeyReset();
}

// The equip slots are an index plus a family, and IsWeaponEquipped compares both, so the family
// has to be filled in for the saved index to match an ordinary staff or sword.
void DefaultWeaponKinds(Ctx& c) {
  c.profile.equipStaffType = UpgradeType::Staff;
  c.profile.equipSwordType = UpgradeType::Sword;
}

// Takes artifact 15 back to level 0 and returns a flat 100000 Money3 a level, so level 4 gives
// 400000. When MagicExpArtifactRefund runs in the same start, it finds level 0 and pays nothing.
void ResetMagicExpArtifact(Ctx& c) {
  c.AllKeyReset();
  auto& artifact = c.profile.GetUpgradeData(UpgradeType::Artifact, 15);
  if (artifact.level >= 1) {
    // `artifact` is a reference into the profile, so the level is saved before it is zeroed.
    const int64_t level = artifact.level;
    artifact.level = 0;
    c.Pay("마법 경험치 감소 유물 변경에 따른 초기화", MoneyType::Money3,
          B(static_cast<double>(level)) * B(100000.0));
  }
}

// Keeps the level and pays back the difference between two price rows. At level 5, `steps` is 10,
// the old total 750000 and the new one 510000, so 240000 is paid; at level 1 the totals are equal
// and no popup appears.
void MagicExpArtifactRefund(Ctx& c) {
  const int64_t level = c.profile.GetUpgradeData(UpgradeType::Artifact, 15).level;
  if (level < 1) return;
  // Both price rows are arithmetic series: L x 100000 + step x L(L-1)/2.
  const double l = static_cast<double>(level);
  const BigDouble steps = B(l) * B(l - 1.0) / B(2.0);
  const BigDouble paidOld = B(l) * B(100000.0) + steps * B(25000.0);
  const BigDouble paidNew = B(l) * B(100000.0) + steps * B(1000.0);
  const BigDouble diff = paidOld - paidNew;
  if (diff > BigDouble(0.0)) c.Pay("마법경험치감소 유물 비용 변경 차액", MoneyType::Money3, diff);
}

void CapBossRushStages(Ctx& c) {
  for (BossRushType type : {BossRushType::Money2, BossRushType::Money3}) {
    auto& rush = c.progress.bossRushStageData(type);
    rush.clearStageNum =
        std::min<int64_t>(rush.clearStageNum, StageFormulas::GetBossRushMaxStage(type));
  }
}

// Profiles at level 2 or more start the portal over, stages included, and get 2 Money4 per former
// level: level 40 gives 80. Below level 2 only the key refill applies and the stages stay.
void ResetPortalLevel(Ctx& c) {
  c.AllKeyReset();
  const int64_t p = c.progress.plevel;
  if (p < 2) return;
  c.progress.plevel = 1;
  c.progress.plevelExp = BigDouble(0.0);
  auto& portal = c.progress.portalNormalStageData();
  portal.clearStageNum = 0;
  portal.selectStageNum = 1;
  c.Pay("차원 레벨 초기화 보상", MoneyType::Money4, B(2.0) * B(static_cast<double>(p)));
}

void RefillEveryKey(Ctx& c) { c.AllKeyReset(); }

void RefillKeysAndResetDailyReward(Ctx& c) {
  c.AllKeyReset();
  c.profile.dailyRewardTime = DateTime::MinValue();
  c.profile.selectDailyRewardNum = 0;
}

// Zeroes the count of every form, owned or not, and pays by the highest owned form number. Form 4
// gives 4^1.5 x 10 = 80 Money4, form 2 gives 28.28 rounded up to 29, and form 1 alone gives
// nothing.
void PolymorphRework(Ctx& c) {
  int32_t highest = 0;
  for (auto& form : c.profile.polymorphDatas()) {
    if (form.isGetted) highest = std::max(highest, form.idx);
    form.count = 0;
  }
  if (highest >= 2) {
    c.Pay("변신 개편 보상", MoneyType::Money4,
          Ceil(B(std::pow(static_cast<double>(highest), 1.5) * 10.0)));
  }
  static constexpr std::array<std::pair<int32_t, const char*>, 2> Artifacts = {
      {{2, "차원유물2 비용 변경 차액 반환"}, {3, "차원유물3 비용 변경 차액 반환"}}};
  for (const auto& [idx, title] : Artifacts) {
    const double l =
        static_cast<double>(c.profile.GetUpgradeData(UpgradeType::PortalArtifact, idx).level);
    if (!(l > 0.0)) continue;
    // 5 + 6 + ... + (4 + L), less the 15 a level the new price takes.
    const BigDouble refund = B(l) * B(5.0) + B(l) * B(l - 1.0) / B(2.0) - B(15.0) * B(l);
    if (refund > BigDouble(0.0)) c.Pay(title, MoneyType::Money4, refund);
  }
}

void DefaultPolymorphKinds(Ctx& c) {
  c.profile.equipedPolymorphType = UpgradeType::Polymorph;
  c.profile.portalPolymorphLevel = 0;
}

// RunVersionCheck reads this flag after all steps have run, so clearing it counts in the same
// start.
void ClearHackFlag(Ctx& c) { c.profile.isHackUser = false; }

// Keep the rows in release order, with new ones at the end, because the table order is the run
// order. The string is what the checker is asked about. A function may serve several rows, as
// RefillEveryKey does, each under its own version.
constexpr VersionStep Steps[] = {
    {"1.0.10", FastAttackDefaults},
    {"1.0.11", MoveStrayInvasionResources},
    {"1.0.14", DefaultSlotsAndInvasionBossMoney3},
    {"1.0.17", SetAchievementAndBossFirstClears},
    {"1.0.19", PortalLevelAndVipBonus},
    {"1.0.20", AdventureAndInvasionKeyRefill},
    {"1.0.23", PortalEquipmentRefund},
    {"1.0.29", AdventureKeyRefill},
    {"1.0.30", CapPortalAndInvasionProgress},
    {"1.0.31", ClearVipPoints},
    {"1.0.32", PortalLevelFloor},
    {"1.0.33", BossRushKeyAndRefill},
    {"1.0.36", DefaultWeaponKinds},
    {"1.0.38", ResetMagicExpArtifact},
    {"1.0.39", MagicExpArtifactRefund},
    {"1.0.41", CapBossRushStages},
    {"1.1.1", ResetPortalLevel},
    {"1.1.3", RefillEveryKey},
    {"1.1.8", RefillKeysAndResetDailyReward},
    {"1.1.10", PolymorphRework},
    {"1.1.11", DefaultPolymorphKinds},
    {"1.1.17", ClearHackFlag},
    {"1.1.19", RefillEveryKey},
};

}  // namespace

// Computed anew on each call, so it reflects what the steps before it changed.
StatSheet VersionStepContext::Stats() const {
  return data != nullptr ? data->GetAllStats(profile, progress) : StatSheet{};
}

// Does not look at the sign or size of the amount; the steps test for a positive one before
// calling. Popups queue in the order of payment.
void VersionStepContext::Pay(const std::string& title, MoneyType money, BigDouble amount,
                             bool outlined, std::string uiIcon) {
  profile.AddMoney(money, amount);
  popups.push_back({title, money, amount, outlined, std::move(uiIcon)});
}

// The body is handed to the checker, so the stat sheet is built and `keyRefills` counted only when
// the refill really happens. The `rules::` prefix is needed because this member hides the free
// function of the same name.
void VersionStepContext::AllKeyReset() {
  checker.AllKeyReset([this] {
    const StatSheet stats = Stats();
    rules::AllKeyReset(progress, &stats, serverNow);
    ++keyRefills;
  });
}

std::span<const VersionStep> VersionSteps() { return Steps; }

bool RunVersionCheck(VersionStepContext& context, std::span<const std::string> bugUserIds) {
  // Must come before the steps, since a flag still set from before would block this start's
  // refill.
  context.checker.reseted = false;
  for (const VersionStep& step : VersionSteps()) {
    if (!context.checker.CheckIsUpdatedVersion(step.version)) step.apply(context);
  }
  UserInfoDataBase& profile = context.profile;
  // A profile without an id does not match, even if the list holds an empty entry.
  const bool listed = !profile.userID.empty() && std::find(bugUserIds.begin(), bugUserIds.end(),
                                                           profile.userID) != bugUserIds.end();
  if (listed && profile.isBugUser) {
    // Dropping the flag along with the payment keeps the 400 from being paid again at the next
    // check.
    profile.isBugUser = false;
    context.Pay("악용 감지 오류 보상", MoneyType::Money4, B(400.0));
  }
  return profile.isHackUser;
}

}  // namespace bw::rules
