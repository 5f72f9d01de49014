#pragma once
// The achievement screen: six lifelong counters, each climbing through levels that pay Money2
// when claimed. Row n shows achievement n.
#include "core/Enums.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The achievement screen; a back-key view.
class AchievementView : public BaseViewEscapeStatic<AchievementView> {
 public:
  static constexpr int Row_Count = 6;
  static constexpr const char* Money_Effect_State = "MoneyEffect";

  /// The rows; row n has "Name", "Level", "BarBack/Bar", "Progress" and the button
  /// "ButtonReward:n" with "Reward" and the money effect "Effect".
  engine::Ref<engine::GameObject> achievementRootTrans;
  engine::Ref<engine::Button> closeButton;
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Redraws and hides the home screen's achievement mark.
  void Open() override;
  void Close() override;
  void RefreshView();
  /// Claims a level of achievement `idx` (its AchievementType value).
  void ButtonReward(int idx);

 protected:
  void Awake() override;

 private:
  void HideHomeMark();
};

}  // namespace bw
