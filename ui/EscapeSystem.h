#pragma once
// The back-key registry: the open back-key views in the order they were opened, and the
// per-frame check that closes the top one (or gives up the battle, or offers to quit).
#include <functional>
#include <memory>
#include <vector>

#include "core/Singletons.h"
#include "engine/scene/Component.h"

namespace bw {

/// One registered back-key callback: an operation of a view object. Two actions are equal
/// when they name the same operation on the same object. An action whose object is gone
/// is skipped and dropped.
struct EscapeAction {
  const void* target = nullptr;
  int operation = 0;
  std::function<void()> invoke;
  std::weak_ptr<bool> alive;

  bool Live() const {
    auto flag = alive.lock();
    return flag && *flag;
  }
  bool operator==(const EscapeAction& o) const {
    return target == o.target && operation == o.operation;
  }
};

/// What the back key reaches outside the view framework; each may be left empty.
struct EscapeHooks {
  std::function<bool()> isPowerSaving;    // the back key does nothing while it is on
  std::function<void()> playButtonSound;  // the default button sound
  std::function<bool()> isBattlePlaying;
  std::function<void()> giveUpBattle;   // back key in a battle with no view open
  std::function<void()> openExitPopup;  // default: ExitPopupView.Open
};

/// Scene singleton holding `escapeActions` as a stack.
class EscapeSystem : public engine::Component, public SimpleStaticMono<EscapeSystem> {
 public:
  /// The volume of the default button sound the back key plays.
  static constexpr float Button_Sound_Volume = 0.7f;

  std::vector<EscapeAction> escapeActions;
  EscapeHooks hooks;

  /// Appends the action unless an equal one is registered (that one keeps its place).
  void AddView(EscapeAction action);
  /// Removes the first equal action, if any.
  void RemoveView(const EscapeAction& action);
  /// The back key (Escape, which is also the Android back button) was released in this
  /// frame; it is handled in this frame's update. The application's back handler calls it.
  void BackKeyReleased() { backReleased = true; }

 protected:
  void Update(float dt) override;

 private:
  void HandleBack();
  void InvokeTop();
  bool backReleased = false;
};

}  // namespace bw
