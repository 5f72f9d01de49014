#pragma once
// The cloud save screen: saves the device's records to the games service's slot, loads them
// back (then the title scene starts again and reads them), and shows the signed-in player's id.
#include <functional>
#include <string>

#include "engine/time/Routine.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

class SaveView : public BaseViewEscapeStatic<SaveView> {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> cloudSaveButton;
  engine::Ref<engine::Button> cloudLoadButton;
  engine::Ref<engine::Image> cloudLoadImage;
  engine::Ref<engine::Text> cloudLoadText;
  engine::Ref<engine::Text> idText;
  engine::Ref<engine::Button> leaderboardButton;

  /// Starts the title scene again (set by the game; empty in tests).
  std::function<void()> reloadTitle;
  /// A development run: a load needs no service and reloads at once.
  bool developmentRun = false;

  void Open() override;
  void Close() override;
  void ButtonCloudSave();
  void ButtonCloudLoad();
  /// Shows whether a load is allowed now, or its countdown.
  void CheckAllowCloundLoad();
  void OnReloadScene();
  /// The games service's leaderboards (signs in first when needed).
  void ButtonShowLeaderboard();
  void SetPlayerId(const std::string& id);
  /// Whether a request runs (the lock view shows meanwhile).
  bool IsLocked() const;

  void BindLayout(LayoutBinder& binder) override;

 private:
  void Lock(const std::string& key);
  void Unlock();
  void ShowLoadState(bool allowed);
  engine::Routine CloudLoadTimeCheck();
  engine::Routine ReloadSoon();
  engine::RoutineHandle timeCheck_{};
  bool locked_ = false;
};

}  // namespace bw
