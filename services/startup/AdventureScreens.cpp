#include "services/startup/AdventureScreens.h"

#include "battle/BattleView.h"
#include "ui/AdventureLinks.h"
#include "ui/HomeView.h"
#include "ui/StageScreens.h"

namespace bw {

using namespace engine;

bool BuildAdventureScreens(Scene& scene, GameObject& canvas, const std::function<void(const std::string&)>& log) {
  bool ok = true;
  AdventureLinks& links = BuildStageScreens(scene, canvas, log, &ok);
  links.loadBattleSystem = [log](BattleSystemType system, BattleModeType mode, AreaType area,
                                 StageLevelType level, int64_t stage) {
    if (BattleView* battle = BattleView::Inst()) {
      battle->OnLoadBattleSystem(system, mode, area, level, stage);
      return;
    }
    if (log) log("Adventure: no battle screen in this build; back home");
    if (HomeView* home = HomeView::Inst()) home->Open();
  };
  return ok;
}

}  // namespace bw
