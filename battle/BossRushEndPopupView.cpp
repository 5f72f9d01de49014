/*
 * Writes the closing message of a boss rush and hands the player's answer back to it. BindLayout
 * ties the two buttons to one handler that differs in a single flag, true for taking the reward
 * and false for leaving. RefreshView works the message out from the rush's stage index and the
 * hero's stats, so `rush` has to be set first; without it the text stays as it was and clicks do
 * nothing.
 */
#include "battle/BossRushEndPopupView.h"

#include "battle/BattleBossRushSystem.h"
#include "battle/BattleView.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "rules/BossRushRewards.h"
#include "ui/Localization.h"
#include "ui/ScreenText.h"

namespace bw {

void BossRushEndPopupView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<BossRushEndPopupView>::BindLayout(b);
  b.Component("messageText", messageText);
  b.Component("takeRewardButton", takeRewardButton);
  b.Component("leaveButton", leaveButton);
  // The handlers keep a Ref instead of `this` and look the view up at click time, hence the null
  // check.
  engine::Ref<engine::Component> self(this);
  auto answer = [self](bool rewarding) {
    return [self, rewarding] {
      auto* v = static_cast<BossRushEndPopupView*>(self.Get());
      if (v != nullptr && v->rush != nullptr) v->rush->ButtonBossRussEndActionSelect(rewarding);
    };
  };
  AddClick(*takeRewardButton, answer(true));
  AddClick(*leaveButton, answer(false));
}

void BossRushEndPopupView::RefreshView() {
  if (rush == nullptr || !messageText) return;
  // `stageIdx` is the stage after the last cleared one: 4 means three were cleared, 1 means none
  // and so no reward line.
  const int64_t cleared = rush->stageIdx - 1;
  if (cleared <= 0) {
    SetText(*messageText, Translate(LocKey("BossRushHint-4")));
    return;
  }
  static const StatSheet none;
  const BattleView* view = rush->battleView;
  const StatSheet& stats =
      view != nullptr && view->playerBehavior != nullptr ? view->playerBehavior->allStats : none;
  const rules::Payout p = rules::BossRushStagePayout(rush->bossRushType, cleared, stats);
  // The shown amount is tripled first and rounded up after, so a payout of 10.5 reads as 32.
  // Nothing is paid here.
  const Farcount::BigDouble paid =
      Farcount::BigDouble::Ceiling(p.amount * Farcount::BigDouble(3.0));
  const std::string stage = std::to_string(cleared);
  const std::string amount = paid.ToDisplayText();
  const std::string money = Translate(EnumName(p.type));
  SetText(*messageText, FormatText(Translate(LocKey("BossRushHint-3")), {stage, amount, money}));
}

}  // namespace bw
