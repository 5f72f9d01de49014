#pragma once
// The daily reward screen: once a UTC day the player refills the keys of one mode of five,
// and the screen counts down to the next choice on the server clock.
#include <vector>

#include "engine/time/Routine.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The daily reward screen; a back-key view.
class DailyRewardView : public BaseViewEscapeStatic<DailyRewardView> {
 public:
  static constexpr int Choice_Count = 5;
  static constexpr const char* Locked_Notice = LocKey("DailyRewardHint-1");
  static constexpr const char* Time_Left_Key = LocKey("남은 시간");
  static constexpr const char* Open_Notice = LocKey("보상은 한 가지만 받을 수 있습니다.");
  static constexpr const char* Reset_Notice = LocKey("열쇠 시간이 초기화되었습니다.");

  /// The countdown, or the notice once a choice is open.
  engine::Ref<engine::Text> timeText;
  /// The images of the five choice buttons ("ButtonReward:1" to ":5").
  std::vector<engine::Ref<engine::Image>> buttonImages;
  engine::Ref<engine::Button> closeButton;
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Refused with a notice until Desert level 1 has 50 stages cleared; else shows the
  /// screen, restarts the countdown and hides the home screen's daily mark.
  void Open() override;
  /// Hides the screen and stops the countdown.
  void Close() override;
  void RefreshView();
  /// Takes choice `num` (1 to 5) when none was taken in the current day.
  void ButtonReward(int num);
  /// Lights the home screen's daily mark exactly when the next choice is allowed.
  void CheckAllowRewarding();

  void BossKeyReset();
  void DevildomInvasionKeyReset();
  void BossRushMoney2KeyReset();
  void BossRushMoeny3KeyReset();
  void PortalBossKeyReset();
  void AllKeyReset();

  /// The countdown routine is running (the screen is open and the next day not reached).
  bool IsCountingDown() const { return counting_; }

 protected:
  void Awake() override;

 private:
  engine::Routine Countdown();
  void RestartCountdown();
  void StopCountdown();
  engine::RoutineHandle countdown_;
  bool counting_ = false;
};

}  // namespace bw
