#pragma once
// Paints art figures into bitmaps on the CPU, for interface icons (money, resources, magic)
// and anything else that wants a picture of a figure rather than world shapes.
#include <optional>
#include <string_view>

#include "art/ArtFigure.h"
#include "core/Enums.h"
#include "engine/draw/Bitmap.h"

namespace bw {

class ArtLibrary;

/// A frame of `figure` fitted into a transparent `size` x `size` picture (a margin of one
/// twelfth each side), outlines scaled with the picture.
engine::Bitmap PaintFigure(const ArtFigure& figure, int size, int frame = 0);
/// The part of a frame inside `window` (world units, x left, y bottom) fitted the same way;
/// what lies outside the picture is cut off (a head-and-shoulders icon of a tall figure).
engine::Bitmap PaintFigureWindow(const ArtFigure& figure, int size, const engine::RectF& window,
                                 int frame = 0);

/// The icon "Icon/{name}" of the library ("Money1", "Forest3", "Magic-4", ...) at `size`
/// pixels, or nothing when there is no such icon. This is the painter the interface's icon
/// atlas can call for the names it does not draw itself.
std::optional<engine::Bitmap> PaintArtIcon(std::string_view name, int size, ArtLibrary& library);
std::optional<engine::Bitmap> PaintArtIcon(std::string_view name, int size);
/// The icon of a currency or area resource.
std::optional<engine::Bitmap> PaintMoneyIcon(MoneyType moneyType, int size);

}  // namespace bw
