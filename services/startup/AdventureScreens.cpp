/*
 * Builds the stage, invasion and boss rush screens in that order and fills in the callbacks that
 * join them to the battle, the result screen and the home screen. The battle and result views are
 * looked up during the build, and the links set on them are skipped when they are absent, so both
 * have to exist before this runs. The callbacks look up their target view only when they are
 * called.
 */
#include "services/startup/AdventureScreens.h"

#include "battle/BattleBossRushSystem.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "battle/BattleView.h"
#include "battle/ResultView.h"
#include "ui/AdventureLinks.h"
#include "ui/BossRushScreens.h"
#include "ui/BossRushView.h"
#include "ui/DevildomInvasionView.h"
#include "ui/HomeView.h"
#include "ui/InvasionScreens.h"
#include "ui/MoneyView.h"
#include "ui/StageScreens.h"

namespace bw {

using namespace engine;

bool BuildAdventureScreens(Scene& scene, GameObject& canvas,
                           const std::function<void(const std::string&)>& log) {
  // Each builder runs even after an earlier one has failed: the boss rush call below stands to the
  // left of &&, so a false ok cannot short-circuit it.
  bool ok = true;
  AdventureLinks& links = BuildStageScreens(scene, canvas, log, &ok);
  // The callback holds its own copy of log because it runs after this function has returned, when
  // the reference parameter may be gone.
  links.loadBattleSystem = [log](BattleSystemType system, BattleModeType mode, AreaType area,
                                 StageLevelType level, int64_t stage) {
    if (BattleView* battle = BattleView::Inst()) {
      // The battle's top bar takes the place of the currency bar.
      if (MoneyView* money = MoneyView::Inst()) money->Close();
      battle->OnLoadBattleSystem(system, mode, area, level, stage);
      return;
    }
    if (log) log("Adventure: no battle screen in this build; back home");
    if (HomeView* home = HomeView::Inst()) home->Open();
  };
  links.openResultView = [](const AdventureLinks::Rewards& rewards, bool isBattle,
                            BattleSystemType system, bool win) {
    if (ResultView* result = ResultView::Inst()) result->Open(rewards, isBattle, system, win);
  };
  // The invasion entry shares the links; the battle and the result screen refresh its keys.
  if (!BuildInvasionScreens(scene, canvas, log)) ok = false;
  auto refreshInvasionKeys = [] {
    if (DevildomInvasionView* view = DevildomInvasionView::Inst()) view->RefreshAllKeyCount();
  };
  if (ResultView* result = ResultView::Inst()) result->keyRefreshers.invasion = refreshInvasionKeys;
  if (BattleView* battle = BattleView::Inst()) {
    // The cast gives null for a missing system or one of another type, and the link is then left
    // out.
    if (auto* mode = dynamic_cast<BattleDevildomInvasionSystem*>(
            battle->GetBattleSystem(BattleSystemType::DevildomInvasion)))
      mode->refreshAllKeyCount = refreshInvasionKeys;
  }
  // The boss rush screen, its keys on the result screen and its retry from the battle.
  ok = BuildBossRushScreen(scene, canvas, log) && ok;
  if (ResultView* result = ResultView::Inst()) {
    result->keyRefreshers.bossRush = [] {
      if (BossRushView* view = BossRushView::Inst()) view->RefreshAllKeyCount();
    };
  }
  if (auto* rush = scene.FindComponent<BattleBossRushSystem>()) {
    rush->startRush = [](int idx) {
      if (BossRushView* view = BossRushView::Inst()) view->ButtonBattleStart(idx);
    };
  }
  return ok;
}

}  // namespace bw
