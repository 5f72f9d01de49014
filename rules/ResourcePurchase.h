#pragma once
// Buying an area's resources with Money2 on the equipment screen: the unit price lowered by
// the area's resource-discount stat, the three offers, the purchase and the "where to obtain"
// hint of each resource.
#include <cstdint>
#include <string_view>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Outcome.h"

namespace bw {
class UserInfoDataBase;
}

namespace bw::rules {

/// Resources per area, and offers in the purchase panel.
inline constexpr int Area_Resource_Count = 5;
inline constexpr int Resource_Offer_Count = 3;

/// Resource `idx` of an area: area × 100 + idx (Forest 3 is 103).
MoneyType ToMoneyType(AreaType area, int32_t idx);
/// Whether `idx` names one of the area's five resources.
bool IsAreaResourceIdx(int32_t idx);
/// The Money2 price of one unit: Round(base price × (1 − d × 0.01f)) with d the area's
/// ResDiscount stat; never below 0.
Farcount::BigDouble ResourceUnitPrice(AreaType area, int32_t idx, const StatSheet& stats);
/// Units in offer k: 1, 10 or 50 for k = 1, 2, 3; 1 for any other k.
int32_t ResourceOfferCount(int32_t offer);
/// The price of offer k: the unit price times its count.
Farcount::BigDouble ResourceOfferPrice(AreaType area, int32_t idx, int32_t offer,
                                       const StatSheet& stats);

/// A purchase's answer: done or refused, and what was added when done.
struct ResourceBuy {
  Outcome outcome;
  MoneyType resource = MoneyType::Money1;
  int32_t count = 0;
};
/// Buys offer `offer` of resource `idx`. Refused silently for a resource number outside 1 to
/// 5, with "금화가 부족합니다." when Money2 is short; a refusal changes nothing.
ResourceBuy BuyResources(UserInfoDataBase& profile, AreaType area, int32_t idx, int32_t offer,
                         const StatSheet& stats);

/// The hint key of where resource `idx` is found: "EquipmentHint-1" for 1 and 2, "-2" for 3,
/// "-3" for 4, "-4" for 5; empty for any other number.
std::string_view ResourceHintKey(int32_t idx);

}  // namespace bw::rules
