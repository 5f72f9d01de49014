#pragma once
// The battle screen's own icons, painted from flat shapes: the ten magic symbols, the three
// slot frames, the mana potion and the automatic-attack sign.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// "Magic-1" to "Magic-10", "Portrait_frame 1" (a slot), "Portrait_frame 2" (the selected
/// slot), "Portrait_frame 3" (a locked slot), "ManaPotion", "AutoAttack", "GiveUp"; an empty
/// sprite for any other name.
Sprite PaintBattleIcon(std::string_view name);

/// Every painted interface icon by name: the game's icons, then the battle screen's.
Sprite PaintUiIcon(std::string_view name);

}  // namespace bw
