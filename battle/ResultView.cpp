/*
 * Shows the result of a battle: reward rows, an outcome text after a loss, and the buttons that
 * lead on. Open hides retry and next, lets ShowBattleButtons bring back those the battle system
 * and remaining keys allow, then fills the rows and plays the sound. There are two ways out: Close
 * also sends the battle home, while retry and next give the battle mode a new load and leave
 * through CloseKeepBattle. Both `isBattle` and `rewards` are stored in Open and steer the later
 * steps.
 */
#include "battle/ResultView.h"

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleView.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "save/UserBattleDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/SpriteSystem.h"

namespace bw {

using Farcount::BigDouble;

namespace {

void SetShown(engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->Object().ActiveSelf();
}

// The boss stage after `p`: the next number; past the last one, stage 1 of the next area,
// Snow wrapping to Forest one level higher.
StagePosition NextBossStage(StagePosition p) {
  // `p` is a copy, so counting up here leaves the caller's position unchanged.
  if (++p.stageIdx <= StageFormulas::GetLastBossStageNum()) return p;
  p.stageIdx = 1;
  if (p.areaType == AreaType::Snow) {
    p.areaType = AreaType::Forest;
    // Level3 has no level above it, so the last Snow stage of Level3 would lead back to Forest
    // stage 1 of Level3. ShowBattleButtons rules that case out with `lastOfAll` before it asks for
    // the next stage.
    if (p.stageLevelType != StageLevelType::Level3) {
      p.stageLevelType = static_cast<StageLevelType>(static_cast<int>(p.stageLevelType) + 1);
    }
  } else {
    // Relies on the area values being consecutive, with Snow as the last.
    p.areaType = static_cast<AreaType>(static_cast<int>(p.areaType) + 1);
  }
  return p;
}

int32_t BossKeys(StagePosition p) {
  return UserBattleDataBase::Inst()
      .GetClearStageData(p.areaType, BattleModeType::Boss, p.stageLevelType)
      .GetBossClearData(p.stageIdx)
      .keyCount;
}

// Fallback for Open when no sound was set and there is no battle view, so that PlayEffect can be
// called without a null check.
IBattleSound noSound;

}  // namespace

void ResultView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<ResultView>::BindLayout(b);
  b.Object("scrollViewTrans", scrollViewTrans);
  b.Component("videoButtonImage", videoButtonImage);
  b.Component("videoButtonText", videoButtonText);
  b.Component("retryButton", retryButton);
  b.Component("nextButton", nextButton);
  b.Component("homeButton", homeButton);
  b.Component("videoButton", videoButton);
  b.Component("outcomeText", outcomeText);
  // The listeners hold a checked reference instead of a bare `this`, so a click arriving after the
  // view is gone does nothing.
  engine::Ref<engine::Component> self(this);
  auto on = [self](void (ResultView::*fn)()) {
    return [self, fn] {
      if (auto* v = static_cast<ResultView*>(self.Get())) (v->*fn)();
    };
  };
  homeButton->AddListener(on(&ResultView::ButtonHome));
  retryButton->AddListener(on(&ResultView::ButtonRetry));
  nextButton->AddListener(on(&ResultView::ButtonNext));
  videoButton->AddListener(on(&ResultView::ButtonVideo));
}

// A view set on this object takes precedence over the global instance. The result can still be
// null, which the callers check.
BattleView* ResultView::View() const {
  return battleView != nullptr ? battleView : BattleView::Inst();
}

BattleModeSystem* ResultView::Mode() const {
  BattleView* view = View();
  return view != nullptr ? view->curBattleModeSystem : nullptr;
}

bool ResultView::RetryShown() const { return Shown(retryButton); }
bool ResultView::NextShown() const { return Shown(nextButton); }

void ResultView::Open(const rules::Rewards& shownRewards, bool battle,
                      BattleSystemType battleSystemType, bool win) {
  BaseViewEscapeStatic<ResultView>::Open();
  rewards = shownRewards;
  isBattle = battle;
  // Both buttons start hidden because ShowBattleButtons leaves by several paths without touching
  // them, and a button shown for an earlier result would otherwise stay visible.
  SetShown(retryButton, false);
  SetShown(nextButton, false);
  if (isBattle) ShowBattleButtons(battleSystemType, win);
  rewarded = true;  // every gain of a battle is already paid three times over
  RefreshView();
  ShowOutcome(win);
  // The sound is chosen in order: the one set on this view, then the battle's service, then the
  // silent fallback.
  IBattleSound* s = sound;
  if (s == nullptr) s = View() != nullptr ? &View()->services.Sound() : &noSound;
  s->PlayEffect("Result", 0.9f);
  if (setMoney4RowVisible) setMoney4RowVisible(true);
}

// Key counts are refreshed before they are read, so the buttons reflect the current number of
// keys. `win` is passed as the visibility, so after a loss both buttons stay hidden even when keys
// are left.
void ResultView::ShowBattleButtons(BattleSystemType systemType, bool win) {
  BattleModeSystem* mode = Mode();
  if (mode == nullptr) return;
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  switch (systemType) {
    case BattleSystemType::Adventure: {
      if (mode->battleModeType != BattleModeType::Boss) break;
      if (keyRefreshers.bossStage) {
        keyRefreshers.bossStage();
      } else {
        if (auto* adventure = dynamic_cast<BattleAdventureSystem*>(mode))
          adventure->BossKeys().RefreshAllKeyCount();
      }
      const StagePosition here{mode->areaType, mode->stageLevelType, mode->stageIdx};
      // Retry needs a key for this stage and next needs one for the following stage, so either
      // button can appear without the other.
      if (BossKeys(here) > 0) SetShown(retryButton, win);
      const bool lastOfAll = here.areaType == AreaType::Snow &&
                             here.stageLevelType == StageLevelType::Level3 &&
                             here.stageIdx == StageFormulas::GetLastBossStageNum();
      if (!lastOfAll && BossKeys(NextBossStage(here)) > 0) SetShown(nextButton, win);
      break;
    }
    case BattleSystemType::DevildomInvasion: {
      // Stays 0 outside the Normal mode, which leaves both buttons hidden there. In Normal mode a
      // single key count decides both.
      int32_t keys = 0;
      if (mode->battleModeType == BattleModeType::Normal) {
        if (keyRefreshers.invasion) keyRefreshers.invasion();
        keys = progress.devildomInvasionStageData().keyCount;
      }
      if (keys > 0) {
        SetShown(retryButton, win);
        SetShown(nextButton, win);
      }
      break;
    }
    case BattleSystemType::Portal: {
      if (mode->battleModeType != BattleModeType::Boss) break;
      if (keyRefreshers.portalBoss) keyRefreshers.portalBoss();
      if (progress.portalBossStageData().keyCount > 0) {
        SetShown(retryButton, win);
        SetShown(nextButton, win);
      }
      break;
    }
    case BattleSystemType::BossRush: {
      if (keyRefreshers.bossRush) keyRefreshers.bossRush();
      // The cast needs the boss rush modes to have the same numbers in both enums. Any value other
      // than Money3 reads the M2 record.
      const auto type = static_cast<BossRushType>(static_cast<int32_t>(mode->battleModeType));
      const auto& record = type == BossRushType::Money3 ? progress.bossRushStageDataM3()
                                                        : progress.bossRushStageDataM2();
      if (record.keyCount > 0) SetShown(retryButton, win);
      break;
    }
    default:
      break;
  }
}

// The text appears just for a lost battle; a win, or rewards shown outside a battle, hides it.
// Without a battle view, a loss is reported as time over.
void ResultView::ShowOutcome(bool win) {
  if (!outcomeText) return;
  const BattleView* view = View();
  const bool lost = isBattle && !win;
  outcomeText->Object().SetActive(lost);
  if (!lost) return;
  const bool gaveUp = view != nullptr && view->endReason == BattleEndReason::GaveUp;
  outcomeText->text = Translate(gaveUp ? LocKey("ResultGaveUp") : LocKey("ResultTimeOver"));
}

void ResultView::RefreshView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (videoButtonImage) {
    videoButtonImage->color = colors != nullptr ? colors->GetToggleButtonColorGreen(false)
                                                : ColorSystem().GetToggleButtonColorGreen(false);
  }
  if (videoButtonText) videoButtonText->text = Translate("보상 추가 지급 완료");
  if (!scrollViewTrans) return;
  SpriteSystem* sprites = SpriteSystem::Inst();
  const size_t rows = scrollViewTrans->ChildCount();
  // Rows are the existing children of the scroll content and none are created. With 5 rows and 3
  // rewards, rows 0 to 2 are shown and rows 3 and 4 hidden; with 7 rewards, the last two are not
  // displayed.
  for (size_t i = 0; i < rows; ++i) scrollViewTrans->Child(i).SetActive(i < rewards.size());
  size_t i = 0;
  for (const auto& [type, amount] : rewards) {
    if (i >= rows) break;
    engine::GameObject& row = scrollViewTrans->Child(i++);
    // The row index has already advanced, so a row lacking its icon and text children uses up its
    // reward, and the next reward goes to the next row.
    if (row.ChildCount() < 2) continue;
    engine::GameObject& iconObj = row.Child(0);
    if (auto* icon = iconObj.GetComponent<engine::Image>()) {
      icon->bitmap = sprites != nullptr ? sprites->GetMoneyIcon(type) : nullptr;
    }
    if (iconObj.ChildCount() > 0) iconObj.Child(0).SetActive(static_cast<int32_t>(type) > 100);
    if (auto* text = row.Child(1).GetComponent<engine::Text>()) text->text = amount.ToDisplayText();
  }
}

// The window closes before the battle is told to go home. When it was opened outside a battle,
// closing has no further effect.
void ResultView::Close() {
  BaseViewEscapeStatic<ResultView>::Close();
  if (isBattle) {
    if (BattleView* view = View()) view->OnGoHome();
  }
}

void ResultView::CloseKeepBattle() { BaseViewEscapeStatic<ResultView>::Close(); }

void ResultView::ButtonHome() { Close(); }

// The mode starts its reload first, then the window closes through CloseKeepBattle. Using Close
// here would call OnGoHome and leave the battle that was just restarted.
void ResultView::ButtonRetry() {
  if (setMoney4RowVisible) setMoney4RowVisible(false);
  if (BattleModeSystem* mode = Mode()) mode->OnLoadRetry();
  CloseKeepBattle();
}

// Follows the same order as ButtonRetry, and for the same reason must not go through Close.
void ResultView::ButtonNext() {
  if (setMoney4RowVisible) setMoney4RowVisible(false);
  if (BattleModeSystem* mode = Mode()) mode->OnLoadNextStage();
  CloseKeepBattle();
}

void ResultView::ButtonVideo() {}

}  // namespace bw
