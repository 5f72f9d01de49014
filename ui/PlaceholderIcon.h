#pragma once
// What a screen shows for an item whose picture is not painted yet: a plain gem-shaped token,
// the same for every name, so an unknown icon never shows as a bare coloured box.
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

class SpriteSystem;

/// The placeholder picture (painted once, shared).
Sprite PlaceholderItemIcon();
/// The icon of that name from the sprite system; the placeholder when the name is empty, no
/// painter knows it or there is no sprite system.
Sprite ItemIconOrPlaceholder(SpriteSystem* sprites, std::string_view name);

}  // namespace bw
