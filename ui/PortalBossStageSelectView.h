#pragma once
// The portal boss stages: numbered boss stages entered with keys that regenerate every 4
// hours (up to 6), the one-time first-clear rewards claimed stage by stage, and subjugation
// (keys spent on instant victories over the best boss stage).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/Random.h"
#include "engine/time/Routine.h"
#include "rules/Rewards.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// A back-key view; closing it stops the key timer and reopens the portal hub.
class PortalBossStageSelectView : public BaseViewEscapeStatic<PortalBossStageSelectView> {
 public:
  using BigDouble = Farcount::BigDouble;

  engine::Ref<engine::Text> highStageNumText;
  engine::Ref<engine::Text> stageNumText;
  engine::Ref<engine::Text> stageLevelText;
  engine::Ref<engine::Text> keyCountText;
  engine::Ref<engine::Text> keyAddTimeText;
  engine::Ref<engine::Text> stageApproriateAntiDPowerText;
  engine::Ref<engine::Text> firstRewardStageText;
  engine::Ref<engine::Text> firstRewardText;
  engine::Ref<engine::Button> firstRewardButton;
  engine::Ref<engine::Button> closeButton;
  /// What the subjugation being paid gave, in the order of first gain.
  rules::Rewards rewards;
  StatSheet allStats;
  ScreenContext context;
  /// The areas of subjugation victories; null: one seeded from the device on first use.
  engine::IRandom* random = nullptr;
  /// Starts a battle; without it the adventure links' battle entry is used.
  std::function<void(BattleSystemType, BattleModeType, AreaType, StageLevelType, int64_t)>
      loadBattleSystem;

  static constexpr BattleSystemType battleSystemType() { return BattleSystemType::Portal; }
  static constexpr BattleModeType battleModeType() { return BattleModeType::Boss; }
  /// The key cap (the portal boss key count and 2).
  static int32_t maxKeyCount();

  void BindLayout(LayoutBinder& binder) override;
  /// Opens, renews the stats, redraws and starts the one-second key timer.
  void Open() override;
  /// Closes, stops the key timer and reopens the portal hub.
  void Close() override;

  void ButtonLeft();
  void ButtonRight();
  /// Refused with "StageHint-5" without a key; the battle spends the key.
  void ButtonBattleStart();
  void ButtonGetFirstReward();
  /// 1 one key, 2 every key.
  void ButtonSubjugationViewTypeSelectAll(int idx);
  void ButtonInfo();
  /// Adds the keys due by now (also called by the result screen).
  void RefreshAllKeyCount();
  void RefreshKeyTime();
  void RefreshView();

 private:
  engine::Routine KeyTimer();
  void StopKeyTimer();
  void Notice(const std::string& text);
  engine::IRandom& Random();
  engine::RoutineHandle keyTimer_{};
  std::unique_ptr<engine::IRandom> ownRandom_;
};

}  // namespace bw
