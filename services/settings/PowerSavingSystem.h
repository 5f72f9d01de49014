#pragma once
// Power saving: a black overlay with the time since it began, 30 frames a second, the sound
// off, the world and the main canvas not drawn; battles, rewards and saving go on. Five
// touches of the overlay leave it and give the sound switches back as they were.
#include <functional>
#include <vector>

#include "battle/BattleServices.h"
#include "core/DateTime.h"
#include "core/Singletons.h"
#include "engine/platform/IAudio.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "rules/PowerSaving.h"
#include "ui/LayoutBinder.h"
#include "ui/UiWidgets.h"

namespace bw {

/// The power-saving mode of the main scene (a scene singleton).
class PowerSavingSystem : public engine::Component,
                          public SimpleStaticMono<PowerSavingSystem>,
                          public IPowerSaving {
 public:
  static constexpr int Saving_Frame_Rate = 30;

  /// The game's camera and canvas, switched off while saving.
  engine::Ref<engine::GameObject> gameCamera;
  engine::Ref<engine::GameObject> gameCanvas;
  /// The black camera (draws nothing) and the overlay canvas, on only while saving.
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::Canvas> mainCanvas;
  /// More canvases switched off while saving.
  std::vector<engine::Ref<engine::Canvas>> offCavass;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> cancelCountText;
  engine::Ref<engine::Button> cancelButton;
  DateTime startTime;

  /// The sound output whose master volume is 0 while saving (null: none).
  engine::IAudio* audio = nullptr;
  /// Sets the loop's frame rate; the normal rate is `normalFrameRate`.
  std::function<void(int)> setFrameRate;
  int normalFrameRate = 60;
  /// The device's UTC clock (replaced by tests).
  std::function<DateTime()> now;

  /// Binds the overlay's widgets (the layout PowerSavingView).
  void BindOverlay(LayoutBinder& binder);

  /// Enters (true) or leaves (false) power saving.
  void OnPowerSaving(bool saving);
  /// One touch of the overlay; the fifth leaves power saving.
  void ButtonCancelSaving();
  void RefreshCancelCount();
  void RefreshTime();

  bool Saving() const { return state_.saving; }
  int CancelCount() const { return state_.cancelCount; }

  // IPowerSaving, for the battle.
  bool IsPowerSaving() const override { return state_.saving; }
  void EnableMapSprites() override;
  void EnableEnemySprites() override;

 private:
  engine::Routine ElapsedTime();
  DateTime Now() const;

  rules::PowerSavingState state_;
  engine::RoutineHandle elapsed_;
};

}  // namespace bw
