#pragma once
// The result screen of a battle (and of the instant clears): the money won, the spent bonus
// button, and home, retry and next.
#include <functional>

#include "battle/BattleServices.h"
#include "core/BigDouble.h"
#include "core/Enums.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

class BattleModeSystem;
class BattleView;

/// Brings the keys of a kind of stage up to date before the result screen counts them. The
/// stage-selection screens own these rules; empty ones do nothing.
struct ResultKeyRefreshers {
  std::function<void()> bossStage;  // empty: the adventure mode's own boss key rules
  std::function<void()> invasion;
  std::function<void()> portalBoss;
  std::function<void()> bossRush;
};

/// A back-key view: the back key closes it like the home button.
class ResultView : public BaseViewEscapeStatic<ResultView> {
 public:
  engine::Ref<engine::GameObject> scrollViewTrans;  // reward rows: icon (outline first child), text
  engine::Ref<engine::Image> videoButtonImage;
  engine::Ref<engine::Text> videoButtonText;
  bool rewarded = false;
  bool isBattle = true;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::Button> videoButton;
  rules::Rewards rewards;  // in the order of first gain
  /// A line saying why a battle was lost (time over, given up); hidden after a win.
  engine::Ref<engine::Text> outcomeText;

  /// The battle the screen belongs to (BattleView::Inst() when not set).
  BattleView* battleView = nullptr;
  ResultKeyRefreshers keyRefreshers;
  /// The result sound (the battle's sound service when not set).
  IBattleSound* sound = nullptr;
  /// Shows or hides the Money4 row of the money display.
  std::function<void(bool)> setMoney4RowVisible;

  void BindLayout(LayoutBinder& binder) override;

  void Open(const rules::Rewards& rewards, bool isBattle, BattleSystemType battleSystemType,
            bool win);
  void RefreshView();
  /// Closes the screen; a battle's result screen then goes home.
  void Close() override;
  void ButtonHome();
  void ButtonRetry();
  void ButtonNext();
  /// The bonus button: the bonus is always paid already, so nothing happens.
  void ButtonVideo();

  bool RetryShown() const;
  bool NextShown() const;

 private:
  BattleView* View() const;
  BattleModeSystem* Mode() const;
  void ShowBattleButtons(BattleSystemType battleSystemType, bool win);
  void ShowOutcome(bool win);
  /// Closes without going home (retry and next).
  void CloseKeepBattle();
};

}  // namespace bw
