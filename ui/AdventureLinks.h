#pragma once
// What the adventure stage screens reach outside the interface layer: the battle, the result
// screen, the home screen, the currency bar, the stat sheet and the equipment screen. The
// main scene fills the links; an empty link is skipped.
#include <cstdint>
#include <functional>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "core/Singletons.h"
#include "data/StatSheet.h"
#include "engine/scene/Component.h"
#include "rules/Rewards.h"

namespace bw {

class PopupView;

/// A scene singleton holding the links of the stage screens.
class AdventureLinks : public engine::Component, public SimpleStaticMono<AdventureLinks> {
 public:
  using Rewards = rules::Rewards;

  /// Starts a battle (the battle screen's OnLoadBattleSystem).
  std::function<void(BattleSystemType, BattleModeType, AreaType, StageLevelType, int64_t)>
      loadBattleSystem;
  /// Shows rewards on the result screen: rewards, from a battle, battle system, won. Without
  /// it each reward is shown in an item popup.
  std::function<void(const Rewards&, bool, BattleSystemType, bool)> openResultView;
  /// Closes the home screen (a battle is starting).
  std::function<void()> closeHome;
  /// Brings the currency bar up to date.
  std::function<void()> refreshMoneys;
  /// Opens the equipment crafting screen of an area; without it the player is told the
  /// screen is coming.
  std::function<void(AreaType)> openEquipmentView;
  /// Recomputes the shared stat sheet and returns it; without it the loaded game data's
  /// sheet is built.
  std::function<StatSheet()> refreshAllStats;

  /// Leaves the stage screens for a battle: closes the area screen and the home screen, then
  /// starts the battle through the scene's links (each link only when it is set).
  static void EnterBattle(BattleSystemType system, BattleModeType mode, AreaType area,
                          StageLevelType level, int64_t stage);
  /// Shows what an instant clear paid: on the result screen when the link is set, else one
  /// item popup per currency in `popups` (when there is one).
  static void ShowRewards(const Rewards& rewards, BattleSystemType system, PopupView* popups);
};

}  // namespace bw
