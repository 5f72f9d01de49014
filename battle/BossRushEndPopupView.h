#pragma once
// The end popup of a boss rush: how far the rush went and what its reward is, with the
// take-reward and leave buttons.
#include "ui/BaseViewStatic.h"

namespace bw {

class BattleBossRushSystem;

/// Shown over the battle when a rush ends; its root is the rush's `bossRushEndPopup`.
class BossRushEndPopupView : public BaseViewStatic<BossRushEndPopupView> {
 public:
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Button> takeRewardButton;
  engine::Ref<engine::Button> leaveButton;
  /// The rush the buttons answer.
  BattleBossRushSystem* rush = nullptr;

  void BindLayout(LayoutBinder& binder) override;
  /// Writes the stages cleared and the reward (or that there is none) of the ending rush.
  void RefreshView();
};

}  // namespace bw
