/*
 * Flat price table by resource number, and the division that turns a discount stat into a lower
 * price.
 */
#include "data/ResourcePurchaseFormulas.h"

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

BigDouble ResourcePurchaseFormulas::GetResourcePurchaseCostByMoney2(int32_t idx) {
  switch (idx) {
    case 1:
    case 2:
      return B(100);
    case 3:
      return B(500);
    case 4:
      return B(5000);
    case 5:
      return B(50000);
    default:
      return B(10000);
  }
}

BigDouble ResourcePurchaseFormulas::ApplyCostDiscount(BigDouble price, BigDouble discount) {
  // This test also keeps zero out of the division; price 100 with discount 3 becomes 34.
  if (!(discount > B(0))) return price;
  return Ceil(price / discount);
}

}  // namespace bw
