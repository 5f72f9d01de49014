#pragma once
// The icon of an empty magic slot, "Magic-0" (the magics' own icons, "Magic-1" to
// "Magic-10", are painted with the battle screen's icons).
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// The empty-slot icon for "Magic-0", or an empty sprite for any other name.
Sprite PaintEmptySlotIcon(std::string_view name);

}  // namespace bw
