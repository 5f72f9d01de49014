#pragma once
// The boss icons of the boss stage screen, "Boss_1" to "Boss_18": three bosses per area in
// the area's palette (Forest first), each with its own mark.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// The boss icon of that name, or an empty sprite for any other name.
Sprite PaintBossIcon(std::string_view name);

}  // namespace bw
