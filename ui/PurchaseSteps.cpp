#include "ui/PurchaseSteps.h"

#include <cstdio>

#include "save/DataBaseRoot.h"
#include "ui/MoneyView.h"

namespace bw {

void RefreshMoneyBar() {
  if (MoneyView* bar = MoneyView::Inst()) bar->RefreshMoneys();
}

void SavePurchase() {
  if (DataBaseRoot::Store() == nullptr) return;  // tools and tests without a store
  if (!DataBaseRoot::SaveUserDataAll())
    std::fprintf(stderr, "save: the records could not be written\n");
}

}  // namespace bw
