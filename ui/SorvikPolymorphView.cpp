/*
 * Gives a notice while the Mine is uncleared, then activates and redraws the tab either way.
 */
#include "ui/SorvikPolymorphView.h"

#include "data/GameDataBase.h"
#include "rules/PolymorphPurchase.h"

namespace bw {

void SorvikPolymorphView::ActiveAction() {
  if (!rules::MineCleared(context.Progress())) Notice(LocKey("PolymorphHint-6"));
  PolymorphListView::ActiveAction();
  RefreshView();
}

}  // namespace bw
