/*
 * Lists the upgrades on offer to a player and rates the affordable ones by how much they raise an
 * estimated damage per second. ListOffers builds an offer per upgrade, runs Buy on copies of both
 * records, and compares the best magic slot before and after. A real purchase is the same Buy call
 * made with the player's own records. The stat sheet passed in should match those records: the
 * figure before comes from it, while the figure after comes from a freshly computed sheet, so a
 * stale one distorts the gains.
 */
#include "Offers.h"

#include <algorithm>
#include <cmath>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/MagicFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "rules/EquipmentCraft.h"
#include "rules/GuildUpgrade.h"
#include "rules/MagicPurchase.h"
#include "rules/PortalResUpgrade.h"
#include "rules/ServantPurchase.h"
#include "rules/StatPurchase.h"
#include "rules/WeaponPurchase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::sim {

using Farcount::BigDouble;

namespace {

// Seconds between casts when mana is no limit, so at most 1 / 1.2, about 0.83 casts a second.
constexpr double Auto_Attack_Delay = 1.2;

// A stat missing from the sheet reads as zero.
BigDouble StatOf(const StatSheet& sheet, StatType t) {
  auto it = sheet.find(t);
  return it == sheet.end() ? BigDouble(0.0, 0) : it->second;
}

// Returns log10(a / b) as a difference of logarithms, so huge amounts are never divided directly.
// Zero or negative input has no logarithm and gives 0, which the callers' power of ten turns into
// a ratio of 1.
double LogRatio(BigDouble a, BigDouble b) {
  if (a <= BigDouble(0.0, 0) || b <= BigDouble(0.0, 0)) return 0.0;
  return BigDouble::AbsLog10(a) - BigDouble::AbsLog10(b);
}

/// Adds `cost` to the offer's amounts; amounts of one currency are paid together, so they are
/// kept as one sum (in the order the currencies first appear).
void AddCost(Offer& o, const ResourcesData& cost) {
  // Costs of 300 and 200 in one currency against a balance of 400 would look like shares of 0.75
  // and 0.5 if kept apart; as one sum the share is 1.25, which shows that the balance falls short.
  auto same = std::find_if(o.costs.begin(), o.costs.end(),
                           [&](const auto& e) { return e.first == cost.moneyType; });
  if (same != o.costs.end()) {
    same->second += cost.point;
  } else {
    o.costs.push_back({cost.moneyType, cost.point});
  }
}

}  // namespace

const std::vector<Family>& AllFamilies() {
  static const std::vector<Family> list = {Family::Stat,    Family::Magic,     Family::Staff,
                                           Family::Sword,   Family::Fellow,    Family::Animal,
                                           Family::Servant, Family::Equipment, Family::PortalRes};
  return list;
}

std::string FamilyName(Family f) {
  switch (f) {
    case Family::Stat:
      return "stat";
    case Family::Magic:
      return "magic";
    case Family::Staff:
      return "staff";
    case Family::Sword:
      return "sword";
    case Family::Fellow:
      return "fellow";
    case Family::Animal:
      return "animal";
    case Family::Servant:
      return "servant";
    case Family::Equipment:
      return "equip";
    case Family::PortalRes:
      return "portalres";
  }
  return "?";
}

// Part of the balance the price takes: 50 out of 200 gives 0.25, and above 1 the price exceeds the
// balance. With nothing in the balance a real price counts as infinite, so that currency outranks
// those with a finite share.
double Offer::Share() const {
  if (balance <= BigDouble(0.0, 0)) return price <= BigDouble(0.0, 0) ? 0.0 : HUGE_VAL;
  return std::pow(10.0, LogRatio(price, balance));
}

// Equipment positions restart at 1 in each set, so area and level go into the name to keep, say,
// part 2 of two sets apart.
std::string Offer::Name() const {
  if (family == Family::Equipment)
    return FamilyName(family) + EnumName(area) + std::to_string(static_cast<int>(level)) + "." +
           std::to_string(index);
  return FamilyName(family) + std::to_string(index);
}

// Expected damage per hit times casts per second for the magic placed in the slot. An empty slot
// or a magic still at level 0 yields zero.
BigDouble EstimateDps(UserInfoDataBase& profile, const StatSheet& sheet, int32_t slot) {
  const int32_t m = profile.GetPlacedMagicNum(slot);
  if (m < 1 || profile.GetUpgradeData(UpgradeType::Magic, m).level <= 0) return BigDouble(0.0, 0);
  const int64_t level = profile.GetSelectSkillLevel(m);
  const BigDouble c(0.01);
  const BigDouble hit = StatOf(sheet, StatType::TotalMagicPower) *
                        MagicFormulas::CalculateMagicUpgradeDamage(m, level) * c;
  const double chance =
      std::clamp(StatOf(sheet, StatType::CriticalChance).ToDouble() * 0.01, 0.0, 1.0);
  // Chance is a fraction by now and critical power a percentage: a chance of 0.25 with a power of
  // 200 multiplies the hit by 1 + 0.25 * 2 = 1.5.
  const BigDouble expected =
      hit * (BigDouble(1.0) + BigDouble(chance) * StatOf(sheet, StatType::TotalCriPower) * c);
  const BigDouble cost = MagicFormulas::CalculateMagicUpgradeMP(m, level);
  const BigDouble regen =
      StatOf(sheet, StatType::TotalMana) * StatOf(sheet, StatType::ManaRegen) * c;
  // Casting is limited by the attack delay or by mana, whichever is slower. With 1000 mana, 2
  // percent regeneration and a cost of 50, mana allows 20 / 50 = 0.4 casts a second, below 0.83,
  // so 0.4 is used. A free magic skips the division and keeps the full rate.
  BigDouble casts(1.0 / Auto_Attack_Delay);
  if (cost > BigDouble(0.0, 0) && regen / cost < casts) casts = regen / cost;
  return expected * casts;
}

// The strict comparison keeps the lower slot on a tie, and slot 1 with zero damage is the answer
// when no slot deals any.
std::pair<int32_t, BigDouble> BestSlot(UserInfoDataBase& profile, const StatSheet& sheet) {
  std::pair<int32_t, BigDouble> best{1, BigDouble(0.0, 0)};
  for (int32_t s = 1; s <= UserInfoDataBase::Magic_Place_Slot_Count; ++s) {
    const BigDouble d = EstimateDps(profile, sheet, s);
    if (d > best.second) best = {s, d};
  }
  return best;
}

// Hands the offer to its family's purchase rule and reports whether that rule accepted it. The
// offer's listed price is not passed on; the rule sees just the records and what identifies the
// item. It changes whichever records it is given, which is what lets ListOffers try a purchase on
// copies.
bool Buy(const Offer& offer, const GameDataBase& data, UserInfoDataBase& profile,
         UserBattleDataBase& progress, const StatSheet& sheet) {
  switch (offer.family) {
    case Family::Stat:
      return bool(rules::BuyStatUpgrade(profile, offer.index).outcome);
    case Family::Magic:
      return bool(rules::BuyMagicUpgrade(profile, offer.index, sheet).outcome);
    case Family::Staff:
      return bool(rules::BuyWeaponUpgrade(profile, UpgradeType::Staff, offer.index, sheet).outcome);
    case Family::Sword:
      return bool(rules::BuyWeaponUpgrade(profile, UpgradeType::Sword, offer.index, sheet).outcome);
    case Family::Fellow:
      return bool(
          rules::BuyCompanionLevel(profile, progress, data, UpgradeType::Fellow, offer.index)
              .outcome);
    case Family::Animal:
      return bool(
          rules::BuyCompanionLevel(profile, progress, data, UpgradeType::Animal, offer.index)
              .outcome);
    case Family::Servant:
      return bool(rules::BuyServant(profile, progress, offer.index));
    case Family::Equipment:
      return bool(
          rules::CraftEquipment(profile, progress, data, offer.area, offer.level, offer.index)
              .outcome);
    case Family::PortalRes:
      return bool(rules::BuyPortalResUpgrade(profile, offer.index).outcome);
  }
  return false;
}

std::vector<Offer> ListOffers(const GameDataBase& data, UserInfoDataBase& profile,
                              UserBattleDataBase& progress, const StatSheet& sheet) {
  const BigDouble before = BestSlot(profile, sheet).second;
  std::vector<Offer> offers;
  // `o.costs` holds every amount; the offer's own price is the one taking the largest share.
  auto add = [&](Offer o) {
    // The offer has no price of its own yet, so the first amount is taken unconditionally. After
    // that only a larger share replaces it: 50 of 100 and then 30 of 40 gives 0.5 against 0.75,
    // and the second becomes the offer's price.
    bool first = true;
    for (const auto& [currency, amount] : o.costs) {
      Offer c = o;
      c.currency = currency;
      c.price = amount;
      c.balance = profile.GetMoney(currency);
      if (first || c.Share() > o.Share())
        o.currency = c.currency, o.price = c.price, o.balance = c.balance;
      first = false;
    }
    // An offer that can't be paid for skips the trial and stays in the list with its gain
    // untouched; one that could be paid for but is refused is dropped.
    if (o.Affordable()) {
      UserInfoDataBase trial = profile;
      UserBattleDataBase trialProgress = progress;
      if (!Buy(o, data, trial, trialProgress, sheet)) return;  // refused for another reason
      // The whole sheet is recomputed from the copies, and the best slot is searched again because
      // the purchase may make another slot the strongest.
      const BigDouble after = BestSlot(trial, data.GetAllStats(trial, trialProgress)).second;
      // Gain is a factor: from 1000 to 1200 is 1.2, and 1.0 means no change. With no damage before
      // there is no ratio to take, so a first source of damage counts as 2.
      o.gain = before > BigDouble(0.0, 0) ? std::pow(10.0, LogRatio(after, before))
                                          : (after > before ? 2.0 : 1.0);
    }
    offers.push_back(std::move(o));
  };
  auto single = [](Family f, int32_t idx, MoneyType currency, BigDouble price) {
    Offer o;
    o.family = f;
    o.index = idx;
    o.costs = {{currency, price}};
    return o;
  };
  for (int n = 1; n <= rules::Stat_Upgrade_Count; ++n) {
    const int64_t level = profile.GetUpgradeData(UpgradeType::Stat, n).level;
    if (level >= StatUpgradeFormulas::MaxNormalStatUpgradeLevel(n)) continue;
    add(single(Family::Stat, n, MoneyType::Money1, rules::StatUpgradePrice(n, level)));
  }
  for (int32_t m = 1; m <= MagicFormulas::GetMagicCount(); ++m) {
    const int64_t level = profile.GetUpgradeData(UpgradeType::Magic, m).level;
    if (level >= MagicFormulas::MaxMagicUpgradeLevel()) continue;
    // The currency depends on the level as well, so it is looked up again for each magic.
    add(single(Family::Magic, m, rules::MagicUpgradeCurrency(level),
               rules::MagicUpgradePrice(m, level, sheet)));
  }
  // Weapons are made in order: the first item below its cap is the one on offer.
  for (const auto& [family, type] : {std::pair{Family::Staff, UpgradeType::Staff},
                                     std::pair{Family::Sword, UpgradeType::Sword}}) {
    for (int32_t idx = 1; idx <= rules::WeaponCount(type); ++idx) {
      const int64_t level = profile.GetUpgradeData(type, idx).level;
      if (level >= rules::WeaponCap(type)) continue;
      const rules::WeaponPrice p = rules::WeaponUpgradePrice(type, idx, level, sheet);
      Offer o;
      o.family = family;
      o.index = idx;
      o.costs = {{p.firstCurrency, p.first}, {p.secondCurrency, p.second}};
      add(std::move(o));
      // Ends the search for this weapon type only; the other type still gets its own offer.
      break;
    }
  }
  for (const auto& [family, type] : {std::pair{Family::Fellow, UpgradeType::Fellow},
                                     std::pair{Family::Animal, UpgradeType::Animal}}) {
    for (int32_t idx = 1; idx <= rules::CompanionCount(data, type); ++idx) {
      const FellowData* companion = rules::FindCompanion(data, type, idx);
      if (companion == nullptr) continue;
      const int64_t level = profile.GetUpgradeData(type, idx).level;
      // Unlike weapons, companions need no order here: each one below its cap gets an offer.
      if (level >= rules::CompanionCap(*companion)) continue;
      const rules::CompanionCost c = rules::CompanionStepCost(*companion, level);
      Offer o;
      o.family = family;
      o.index = idx;
      AddCost(o, c.first);
      AddCost(o, c.second);
      add(std::move(o));
    }
  }
  // The servants' gate is left to the purchase (tried on a copy): reading it would add the
  // gate's stage record to the player's.
  if (profile.servantUpgradeLevel < rules::ServantCount()) {
    // Servants come one at a time, and the stored level is the number of the last one bought: at
    // level 3, servant 4 is offered.
    const int32_t n = static_cast<int32_t>(profile.servantUpgradeLevel) + 1;
    const rules::ServantPrice p = rules::ServantUpgradePrice(n);
    Offer o;
    o.family = Family::Servant;
    o.index = n;
    o.costs = {{MoneyType::Money2, p.money2}, {MoneyType::Money3, p.money3}};
    add(std::move(o));
  }
  for (const EquipmentSetData& set : data.equipmentSetDatas) {
    for (int32_t pos = 1; pos <= static_cast<int32_t>(set.equipmentDatas.size()); ++pos) {
      const EquipmentSetData::EquipmentData* part = rules::PartAt(&set, pos);
      if (part == nullptr || rules::IsEquipmentMade(progress, set.areaType, set.level, part->idx))
        continue;
      Offer o;
      o.family = Family::Equipment;
      // The offer carries the 1-based position in the set, which is what Buy passes on for
      // crafting, while the check for made parts above uses the part's own idx. The two must not
      // be swapped.
      o.index = pos;
      o.area = set.areaType;
      o.level = set.level;
      for (const ResourcesData& c : part->costDatas) AddCost(o, c);
      add(std::move(o));
    }
  }
  if (!rules::PortalResAtMax(profile)) {
    for (int k = 1; k <= rules::Portal_Res_Upgrade_Count; ++k) {
      Offer o;
      o.family = Family::PortalRes;
      o.index = k;
      // One upgrade is paid in every area's currency at the same price, so the currency with the
      // lowest balance becomes the offer's own price.
      for (int a = 1; a <= rules::Portal_Res_Area_Count; ++a)
        o.costs.push_back({rules::PortalResMoney(a, k), rules::PortalResUpgradePrice(k)});
      add(std::move(o));
    }
  }
  return offers;
}

}  // namespace bw::sim
