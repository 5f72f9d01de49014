#pragma once
// Prices of area resources bought with Money2, and the discount rule of every screen.
#include <cstdint>

#include "core/BigDouble.h"

namespace bw {

/// Money2 price of one unit of an area's resource, and how a discount stat lowers a price.
class ResourcePurchaseFormulas {
 public:
  using BigDouble = Farcount::BigDouble;

  /// Price of one unit of resource number idx (1 to 5) of an area; 10000 for any other idx.
  static BigDouble GetResourcePurchaseCostByMoney2(int32_t idx);
  /// A price divided by a discount stat and rounded up; unchanged when the stat is not above 0.
  static BigDouble ApplyCostDiscount(BigDouble price, BigDouble discount);
};

}  // namespace bw
