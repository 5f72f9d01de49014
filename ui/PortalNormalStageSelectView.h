#pragma once
// The portal normal stages: the dimension level (PLv) with its experience and bonuses, the
// stage chooser (arrows, or a typed number up to one past the best), the power check against
// the stage's recommended anti-dimension power, the options of automatic portal battles and
// the portal ranking.
#include <cstdint>
#include <functional>

#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/ui/InputField.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; closing it reopens the portal hub.
class PortalNormalStageSelectView : public BaseViewEscapeStatic<PortalNormalStageSelectView> {
 public:
  engine::Ref<engine::Text> plevelText;
  engine::Ref<engine::Text> plevelExpPerText;
  engine::Ref<engine::Image> plevelExpBarImage;
  engine::Ref<engine::Text> plevelAntiDimensionPowerText;
  engine::Ref<engine::Text> plevelMPowerText;
  engine::Ref<engine::Text> normalHighStageNumText;
  engine::Ref<engine::InputField> normalStageNumInputField;
  engine::Ref<engine::Text> normalStageLevelText;
  engine::Ref<engine::Text> normalStageApproriateAntiDPowerText;
  /// The option buttons: auto retry, stage limit, auto potion, normal speed, fast speed.
  engine::Ref<engine::GameObject> autoSettingRootTrans;
  engine::Ref<engine::Button> closeButton;

  /// The stat sheet the power check reads (renewed when the screen opens).
  StatSheet allStats;
  ScreenContext context;
  /// Shows the portal ranking (signing in first when needed); set where the screens are
  /// built. Without it the player is told the ranking is coming.
  std::function<void()> showRank;
  /// Starts a battle; without it the adventure links' battle entry is used.
  std::function<void(BattleSystemType, BattleModeType, AreaType, StageLevelType, int64_t)>
      loadBattleSystem;

  static constexpr BattleSystemType battleSystemType() { return BattleSystemType::Portal; }
  static constexpr BattleModeType battleModeType() { return BattleModeType::Normal; }

  void BindLayout(LayoutBinder& binder) override;
  /// Opens, renews the stats, redraws; at PLv 1 the mode's explanation is shown.
  void Open() override;
  /// Closes and reopens the portal hub.
  void Close() override;

  void ButtonLeft();
  void ButtonRight();
  /// The typed stage: clamped to 1..best + 1, or refused with the number hint.
  void OnChangeStageNum();
  void ButtonNormalBattleStart();
  void ButtonAutoRetry();
  void ButtonLimitStageNum();
  void ButtonAutoPotion();
  void ButtonAttackSpeed(bool fast);
  void ButtonShowRank();
  void ButtonInfo();

  void RefreshView();
  void RefreshAutoOptionView();

 private:
  void Notice(std::string_view key);
};

}  // namespace bw
