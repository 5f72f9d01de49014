#include "ui/AdventureLinks.h"

#include "ui/StageSelectView.h"

namespace bw {

void AdventureLinks::EnterBattle(BattleSystemType system, BattleModeType mode, AreaType area,
                                 StageLevelType level, int64_t stage) {
  if (StageSelectView* areaView = StageSelectView::Inst()) areaView->Close();
  AdventureLinks* links = Inst();
  if (links == nullptr) return;
  if (links->closeHome) links->closeHome();
  if (links->loadBattleSystem) links->loadBattleSystem(system, mode, area, level, stage);
}

}  // namespace bw
