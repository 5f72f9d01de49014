#pragma once
// Item icons painted from the art figures the world shows: the icon "Fellow_3" is the figure
// of the entry "Fellow/3" (fellows, animals and servants), so an icon and its model always
// agree.
#include <optional>
#include <string_view>

#include "engine/draw/Bitmap.h"

namespace bw {

/// The icon of an item named "{family}_{n}" for the families drawn as figures (Fellow,
/// Animal, Servant), painted from the entry "{family}/{n}" at `size` pixels; nothing for
/// other names or when the art has no such entry.
std::optional<engine::Bitmap> PaintFigureIcon(std::string_view name, int size);

}  // namespace bw
