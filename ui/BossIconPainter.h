#pragma once
// The boss icons, "Boss_1" to "Boss_21": three bosses per area in the area's palette (Forest
// first, "Boss_19" to "Boss_21" the Devildom invasion's), each with its own mark.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// The boss icon of that name, or an empty sprite for any other name.
Sprite PaintBossIcon(std::string_view name);

}  // namespace bw
