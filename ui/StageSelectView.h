#pragma once
// The area screen of the adventure: one area with its equipment crafting, its normal stages
// and its boss stages, and the six area buttons through which the player picks the area.
#include "core/Enums.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

/// A back-key view; the stage screens reopen it when they close.
class StageSelectView : public BaseViewEscapeStatic<StageSelectView> {
 public:
  /// The one-time tutorial shown on the first entry into an area.
  static constexpr int32_t Tutorial_Num = 2;

  AreaType curSelectAreaIdx = AreaType::Forest;
  BattleModeType curSelectBattleMode = BattleModeType::Normal;
  engine::Ref<engine::Text> nameText;
  /// The six area buttons, Forest first.
  engine::Ref<engine::GameObject> areaButtonsRootTrans;
  engine::Ref<engine::Button> equipmentButton;
  engine::Ref<engine::Button> normalStageButton;
  engine::Ref<engine::Button> bossStageButton;
  engine::Ref<engine::Button> closeButton;

  void BindLayout(LayoutBinder& binder) override;

  /// The entry through an area button (1 Forest .. 6 Snow; other numbers are ignored): the
  /// first entry ever also shows the stage tutorial once.
  void Open(int idx);
  /// Reopens the screen on an area (when a sub-screen closes), without the tutorial.
  void Open(AreaType idx);
  /// The home screen's adventure entry: the area shown last.
  void Open() override { Open(static_cast<int>(curSelectAreaIdx)); }

  void ButtonOpenEquipmentView();
  void ButtonOpenNormalStageView();
  void ButtonOpenBossStageView();
  void RefreshView();
};

}  // namespace bw
