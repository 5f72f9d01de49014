#pragma once
// The game's own icons, painted from flat shapes: currencies, area resources, item
// families by number and a few interface symbols.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// Side of every painted icon, in pixels.
inline constexpr int Icon_Size = 96;

/// The icon of that name, or an empty sprite for a name outside the naming rules:
/// MoneyType names ("Money1", "Forest3"), "{UpgradeType}_{1..99}" and the interface
/// symbols "Close", "Key", "Lock", "Check", "Star", "Back", "Magic-0" (an empty magic slot),
/// and the boss icons "Boss_1" to "Boss_18".
Sprite PaintGameIcon(std::string_view name);

}  // namespace bw
