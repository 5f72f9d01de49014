#pragma once
// The icons of the ten magics ("Magic-1" to "Magic-10"), each in its signature colour and
// shape, and "Magic-0", the empty slot.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// The magic icon of that name, or an empty sprite for any other name.
Sprite PaintMagicIcon(std::string_view name);

}  // namespace bw
