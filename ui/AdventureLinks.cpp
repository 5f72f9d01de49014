/*
 * Takes the player from the stage screens to a battle or to a display of rewards, through
 * callbacks looked up on the scene's singleton at the time of each call.
 */
#include "ui/AdventureLinks.h"

#include "core/EnumTraits.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/StageSelectView.h"

namespace bw {

void AdventureLinks::EnterBattle(BattleSystemType system, BattleModeType mode, AreaType area,
                                 StageLevelType level, int64_t stage) {
  if (StageSelectView* areaView = StageSelectView::Inst()) areaView->Close();
  AdventureLinks* links = Inst();
  if (links == nullptr) return;
  // The home screen is closed before the battle loads, and a missing link does not stop the other.
  if (links->closeHome) links->closeHome();
  if (links->loadBattleSystem) links->loadBattleSystem(system, mode, area, level, stage);
}

void AdventureLinks::ShowRewards(const Rewards& rewards, BattleSystemType system,
                                 PopupView* popups) {
  AdventureLinks* links = Inst();
  if (links != nullptr && links->openResultView) {
    // The literals tell the result screen that the rewards are not from a battle and that the
    // outcome is a win.
    links->openResultView(rewards, false, system, true);
    return;
  }
  if (popups == nullptr) return;
  SpriteSystem* sprites = SpriteSystem::Inst();
  for (const auto& [type, amount] : rewards) {
    popups->OpenItemRewardPopup(Translate(EnumName(type)), amount,
                                sprites != nullptr ? sprites->GetMoneyIcon(type) : Sprite{},
                                static_cast<int>(type) >= 100);
  }
}

}  // namespace bw
