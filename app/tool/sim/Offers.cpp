#include "Offers.h"

#include <algorithm>
#include <cmath>

#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "rules/MagicPurchase.h"
#include "rules/StatPurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::sim {

using Farcount::BigDouble;

namespace {

constexpr double Auto_Attack_Delay = 1.2;

BigDouble StatOf(const StatSheet& sheet, StatType t) {
  auto it = sheet.find(t);
  return it == sheet.end() ? BigDouble(0.0, 0) : it->second;
}

double LogRatio(BigDouble a, BigDouble b) {
  if (a <= BigDouble(0.0, 0) || b <= BigDouble(0.0, 0)) return 0.0;
  return BigDouble::AbsLog10(a) - BigDouble::AbsLog10(b);
}

}  // namespace

std::string FamilyName(Family f) { return f == Family::Stat ? "stat" : "magic"; }

double Offer::Share() const {
  if (balance <= BigDouble(0.0, 0)) return price <= BigDouble(0.0, 0) ? 0.0 : HUGE_VAL;
  return std::pow(10.0, LogRatio(price, balance));
}

std::string Offer::Name() const { return FamilyName(family) + std::to_string(index); }

BigDouble EstimateDps(UserInfoDataBase& profile, const StatSheet& sheet, int32_t slot) {
  const int32_t m = profile.GetPlacedMagicNum(slot);
  if (m < 1 || profile.GetUpgradeData(UpgradeType::Magic, m).level <= 0) return BigDouble(0.0, 0);
  const int64_t level = profile.GetSelectSkillLevel(m);
  const BigDouble c(0.01);
  const BigDouble hit = StatOf(sheet, StatType::TotalMagicPower) *
                        MagicFormulas::CalculateMagicUpgradeDamage(m, level) * c;
  const double chance =
      std::clamp(StatOf(sheet, StatType::CriticalChance).ToDouble() * 0.01, 0.0, 1.0);
  const BigDouble expected =
      hit * (BigDouble(1.0) + BigDouble(chance) * StatOf(sheet, StatType::TotalCriPower) * c);
  const BigDouble cost = MagicFormulas::CalculateMagicUpgradeMP(m, level);
  const BigDouble regen =
      StatOf(sheet, StatType::TotalMana) * StatOf(sheet, StatType::ManaRegen) * c;
  BigDouble casts(1.0 / Auto_Attack_Delay);
  if (cost > BigDouble(0.0, 0) && regen / cost < casts) casts = regen / cost;
  return expected * casts;
}

std::pair<int32_t, BigDouble> BestSlot(UserInfoDataBase& profile, const StatSheet& sheet) {
  std::pair<int32_t, BigDouble> best{1, BigDouble(0.0, 0)};
  for (int32_t s = 1; s <= UserInfoDataBase::Magic_Place_Slot_Count; ++s) {
    const BigDouble d = EstimateDps(profile, sheet, s);
    if (d > best.second) best = {s, d};
  }
  return best;
}

bool Buy(const Offer& offer, UserInfoDataBase& profile, const StatSheet& sheet) {
  if (offer.family == Family::Stat)
    return bool(rules::BuyStatUpgrade(profile, offer.index).outcome);
  return bool(rules::BuyMagicUpgrade(profile, offer.index, sheet).outcome);
}

std::vector<Offer> ListOffers(const GameDataBase& data, UserInfoDataBase& profile,
                              UserBattleDataBase& progress) {
  const StatSheet sheet = data.GetAllStats(profile, progress);
  const BigDouble before = BestSlot(profile, sheet).second;
  std::vector<Offer> offers;
  auto add = [&](Offer o) {
    o.balance = profile.GetMoney(o.currency);
    if (o.Affordable()) {
      UserInfoDataBase trial = profile;
      if (!Buy(o, trial, sheet)) return;  // refused for a reason other than money
      const BigDouble after = BestSlot(trial, data.GetAllStats(trial, progress)).second;
      o.gain = before > BigDouble(0.0, 0) ? std::pow(10.0, LogRatio(after, before))
                                          : (after > before ? 2.0 : 1.0);
    }
    offers.push_back(o);
  };
  for (int n = 1; n <= rules::Stat_Upgrade_Count; ++n) {
    const int64_t level = profile.GetUpgradeData(UpgradeType::Stat, n).level;
    if (level >= StatUpgradeFormulas::MaxNormalStatUpgradeLevel(n)) continue;
    add({Family::Stat, n, MoneyType::Money1, rules::StatUpgradePrice(n, level), {}, 1.0});
  }
  for (int32_t m = 1; m <= MagicFormulas::GetMagicCount(); ++m) {
    const int64_t level = profile.GetUpgradeData(UpgradeType::Magic, m).level;
    if (level >= MagicFormulas::MaxMagicUpgradeLevel()) continue;
    add({Family::Magic,
         m,
         rules::MagicUpgradeCurrency(level),
         rules::MagicUpgradePrice(m, level, sheet),
         {},
         1.0});
  }
  return offers;
}

}  // namespace bw::sim
