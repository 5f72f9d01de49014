#pragma once
// What the simulated player can buy between battles with the money battles pay: one offer per
// upgrade the screens sell (stat upgrades, magic, the next staff and sword, guild companions,
// the next servant, equipment parts and portal resource upgrades), priced by the purchase
// rules, with the hero's estimated damage per second after it; and the purchase itself, made
// by the same rules function the screen's button calls.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"

namespace bw {
class GameDataBase;
class UserInfoDataBase;
class UserBattleDataBase;
}  // namespace bw

namespace bw::sim {

/// The upgrade families the simulator buys from.
enum class Family { Stat, Magic, Staff, Sword, Fellow, Animal, Servant, Equipment, PortalRes };
/// Every family, in listing order.
const std::vector<Family>& AllFamilies();
std::string FamilyName(Family f);

/// One purchase on offer.
struct Offer {
  Family family = Family::Stat;
  int32_t index = 1;  // the upgrade's number in its family (an equipment part's position)
  MoneyType currency = MoneyType::Money1;  // of the costs, the one taking the largest share
  Farcount::BigDouble price;
  Farcount::BigDouble balance;  // what the player holds of `currency`
  double gain = 1.0;            // estimated damage per second after / before (1: no change)
  /// Every amount the purchase pays (one entry for single-currency upgrades).
  std::vector<std::pair<MoneyType, Farcount::BigDouble>> costs;
  AreaType area = AreaType::Forest;  // an equipment part's set
  StageLevelType level = StageLevelType::Level1;

  /// The share of the balance the price takes (above 1 when it cannot be paid).
  double Share() const;
  bool Affordable() const { return price <= balance; }
  std::string Name() const;
};

/// The hero's damage per second, estimated from the stat sheet for the magic cast by automatic
/// attack in `slot`: one cast every 1.2 seconds at most, or as often as mana regeneration
/// (TotalMana x ManaRegen% per second) pays the magic's mana cost when that is slower; each
/// cast hits for TotalMagicPower x the magic's damage%, and a critical hit (CriticalChance%,
/// at most certain) adds TotalCriPower% of it. Only the ratio of two estimates is used.
Farcount::BigDouble EstimateDps(UserInfoDataBase& profile, const StatSheet& sheet, int32_t slot);
/// The best slot to cast and its estimate.
std::pair<int32_t, Farcount::BigDouble> BestSlot(UserInfoDataBase& profile, const StatSheet& sheet);

/// Every upgrade not at its end, with its price, balance and estimated gain (each gain found
/// by buying it on copies of the records and rebuilding the sheet). `sheet` is the current
/// stat sheet of the records.
std::vector<Offer> ListOffers(const GameDataBase& data, UserInfoDataBase& profile,
                              UserBattleDataBase& progress, const StatSheet& sheet);

/// Buys one level of `offer` on the records through the purchase rules; false when refused.
bool Buy(const Offer& offer, const GameDataBase& data, UserInfoDataBase& profile,
         UserBattleDataBase& progress, const StatSheet& sheet);

}  // namespace bw::sim
