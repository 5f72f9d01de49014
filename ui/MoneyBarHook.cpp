/*
 * Holds one callback by which code that does not know the currency bar can have it redrawn, and
 * saves the records. SavePurchase does not redraw, so callers needing both call both.
 */
#include "ui/MoneyBarHook.h"

#include <cstdio>
#include <utility>

#include "core/DataBaseRoot.h"

namespace bw {
namespace {

std::function<void()>& Refresh() {
  static std::function<void()> fn;
  return fn;
}

}  // namespace

void SetMoneyBarRefresh(std::function<void()> refresh) { Refresh() = std::move(refresh); }

void RefreshMoneyBar() {
  if (Refresh()) Refresh()();
}

void SavePurchase() {
  if (DataBaseRoot::Store() == nullptr) return;  // tools and tests without a store
  if (!DataBaseRoot::SaveUserDataAll()) std::fprintf(stderr, "save: the records could not be written\n");
}

}  // namespace bw
