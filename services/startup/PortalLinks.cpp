/*
 * Connects the portal screens to the ranking board and to the refresh of the portal boss keys.
 * LinkPortalScreens sets its callbacks on whichever of the three views exist at that moment, so it
 * has to run after they are built; a missing one is passed over.
 */
#include "services/startup/PortalLinks.h"

#include "battle/BattlePortalSystem.h"
#include "battle/BattleView.h"
#include "battle/ResultView.h"
#include "core/UserDataBase.h"
#include "rules/PortalKeys.h"
#include "save/UserBattleDataBase.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "ui/PortalBossStageSelectView.h"
#include "ui/PortalNormalStageSelectView.h"

namespace bw {

namespace {

/// The portal ranking: sign in first when needed, else post the scores and show the board
/// once every post has answered.
void ShowPortalRank() {
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  if (games == nullptr) return;
  if (!games->IsSignedIn()) {
    // Only the sign-in is started here; the board needs another call once the player is signed in.
    games->LoginGPGS();
    return;
  }
  games->PostAllScore(
      [games] { games->ShowLeaderboardUI(GPGSIds::leaderboard_highest_portal_stage); });
}

void RefreshPortalBossKeys() {
  // The view refreshes the counts through its own method; without it the rule is applied to the
  // records directly, so a refresh does not depend on that screen.
  if (PortalBossStageSelectView* view = PortalBossStageSelectView::Inst()) {
    view->RefreshAllKeyCount();
  } else {
    rules::RefreshPortalBossKeys(UserDataBase<UserBattleDataBase>::Inst());
  }
}

}  // namespace

void LinkPortalScreens() {
  if (PortalNormalStageSelectView* normal = PortalNormalStageSelectView::Inst()) {
    normal->showRank = &ShowPortalRank;
  }
  if (ResultView* result = ResultView::Inst())
    result->keyRefreshers.portalBoss = &RefreshPortalBossKeys;
  if (BattleView* battle = BattleView::Inst()) {
    if (auto* mode =
            dynamic_cast<BattlePortalSystem*>(battle->GetBattleSystem(BattleSystemType::Portal)))
      mode->refreshAllKeyCount = &RefreshPortalBossKeys;
  }
}

}  // namespace bw
