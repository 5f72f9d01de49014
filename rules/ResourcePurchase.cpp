/*
 * Prices and sells area resources for Money2. ResourceUnitPrice takes the discount from the stat
 * sheet, ResourceOfferPrice multiplies the result by the offer's unit count, and BuyResources
 * charges that total before crediting the resource. Only BuyResources changes the profile; the
 * other functions just compute or look up values.
 */
#include "rules/ResourcePurchase.h"

#include "core/AreaNumbering.h"
#include "data/GameDataBase.h"
#include "data/ResourcePurchaseFormulas.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

using Farcount::BigDouble;

MoneyType ToMoneyType(AreaType area, int32_t idx) { return AreaResource(area, idx); }

bool IsAreaResourceIdx(int32_t idx) { return idx >= 1 && idx <= Area_Resource_Count; }

BigDouble ResourceUnitPrice(AreaType area, int32_t idx, const StatSheet& stats) {
  auto it = stats.find(AreaStat(area, 1));
  const BigDouble discount = it == stats.end() ? BigDouble(0.0, 0) : it->second;
  const BigDouble base = ResourcePurchaseFormulas::GetResourcePurchaseCostByMoney2(idx);
  // With a base of 200 and a discount of 25 the factor is about 0.75 and the price 150.
  const BigDouble price = BigDouble::Round(base * (BigDouble(1.0) - discount * BigDouble(0.01f)));
  // A discount of 100 % or more makes the resource free; it never pays the player.
  return price < BigDouble(0.0, 0) ? BigDouble(0.0, 0) : price;
}

int32_t ResourceOfferCount(int32_t offer) {
  switch (offer) {
    case 2:
      return 10;
    case 3:
      return 50;
    default:
      return 1;
  }
}

BigDouble ResourceOfferPrice(AreaType area, int32_t idx, int32_t offer, const StatSheet& stats) {
  // The unit price is already rounded here: 7.4 becomes 7, so ten units cost 70, not 74.
  return ResourceUnitPrice(area, idx, stats) * BigDouble(ResourceOfferCount(offer));
}

ResourceBuy BuyResources(UserInfoDataBase& profile, AreaType area, int32_t idx, int32_t offer,
                         const StatSheet& stats) {
  if (!IsAreaResourceIdx(idx)) return {};
  const int32_t count = ResourceOfferCount(offer);
  // UseMoney both tests and charges the balance, so it has to succeed before the resource is
  // added.
  if (!profile.UseMoney(MoneyType::Money2, ResourceOfferPrice(area, idx, offer, stats)))
    return {Outcome::Refused(LocKey("금화가 부족합니다."))};
  const MoneyType resource = ToMoneyType(area, idx);
  profile.AddMoney(resource, BigDouble(count));
  return {Outcome::Done(), resource, count};
}

std::string_view ResourceHintKey(int32_t idx) {
  switch (idx) {
    case 1:
    case 2:
      return LocKey("EquipmentHint-1");
    case 3:
      return LocKey("EquipmentHint-2");
    case 4:
      return LocKey("EquipmentHint-3");
    case 5:
      return LocKey("EquipmentHint-4");
    default:
      return {};
  }
}

}  // namespace bw::rules
