#pragma once
// What a purchase does after changing the profile: redraw the currency bar and save every
// record.
namespace bw {

/// Redraws the currency bar, when the scene has one.
void RefreshMoneyBar();
/// Saves every record; a failed write is logged and play goes on with the records in memory.
void SavePurchase();

}  // namespace bw
