#pragma once
// What a purchase does after changing the profile: save every record and redraw the
// currency bar. The bar's refresh is set by the scene that shows one.
#include <functional>

namespace bw {

/// Sets the currency bar's refresh (empty: nothing to redraw).
void SetMoneyBarRefresh(std::function<void()> refresh);
/// Redraws the currency bar, when the scene has one.
void RefreshMoneyBar();
/// Saves every record; a failed write is logged and play goes on with the records in memory.
void SavePurchase();

}  // namespace bw
