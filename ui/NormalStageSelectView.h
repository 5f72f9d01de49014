#pragma once
// The normal-stage screen of an area: the difficulty level, the entry stages (one every five
// stages) and the options of automatic battles.
#include <cstdint>

#include "core/Enums.h"
#include "core/ILateStart.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

/// A back-key view; closing it reopens the area screen.
class NormalStageSelectView : public BaseViewEscapeStatic<NormalStageSelectView>,
                              public ILateStart {
 public:
  /// The stage buttons offer entry every this many stages (1, 6, 11, ...).
  static constexpr int32_t Stage_Step = 5;

  AreaType curSelectAreaIdx = AreaType::Forest;
  StageLevelType curSelectLevel = StageLevelType::Level1;
  int64_t curSelectStageIdx = 1;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> contentRootTrans;
  engine::Ref<engine::GameObject> levelButtonsRootTrans;
  engine::Ref<engine::GameObject> autoBattleObj;
  engine::Ref<engine::Image> stageLevelBackImage;
  engine::Ref<engine::Image> autoButtonImage;
  /// The option buttons of the panel: auto retry, area limit, level limit, auto potion.
  engine::Ref<engine::GameObject> autoOptionButtonsRootTrans;
  engine::Ref<engine::Button> autoHelpButton;
  engine::Ref<engine::Button> attackSpeedNormalButton;
  engine::Ref<engine::Button> attackSpeedFastButton;
  engine::Ref<engine::Button> closeButton;

  static constexpr BattleSystemType battleSystemType() { return BattleSystemType::Adventure; }
  static constexpr BattleModeType battleModeType() { return BattleModeType::Normal; }

  void BindLayout(LayoutBinder& binder) override;
  /// Connects the stage buttons (stage 1 + 5 i for button i) and hides the options panel.
  void LateStart() override;

  void Open(AreaType idx);
  /// Closes the screen and reopens the area screen.
  void Close() override;

  /// Levels 1 to 3; other numbers are ignored.
  void ButtonLevelSelect(int idx);
  /// Starts the battle at stage `idx`, or tells the player the stage is not reachable yet.
  void ButtonStageSelect(int64_t idx);
  /// Shows or hides the options panel.
  void ButtonAutoRetry();
  /// Shows or hides the automatic-battle options; while shown the back key closes them.
  void ShowAutoBattlePanel(bool shown);
  /// 1 auto retry, 2 area limit, 3 level limit, 4 auto potion, 5 the explanation.
  void ButtonAutoBattleOption(int idx);
  void ButtonAttackSpeed(bool fast);
  void RefreshView();
  void RefreshAutoOptionView();

 private:
  bool lateStarted_ = false;
};

}  // namespace bw
