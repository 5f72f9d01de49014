#include "ui/FigureIcons.h"

#include <exception>
#include <string>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"

namespace bw {

namespace {
// The share of a fellow's height its icon shows.
constexpr float Portrait_Share = 0.68f;
}  // namespace

std::optional<engine::Bitmap> PaintFigureIcon(std::string_view name, int size) {
  static constexpr std::string_view Families[] = {"Fellow", "Animal", "Servant"};
  const size_t cut = name.rfind('_');
  if (cut == std::string_view::npos || size <= 0) return std::nullopt;
  const std::string_view family = name.substr(0, cut);
  const std::string_view number = name.substr(cut + 1);
  bool known = false;
  for (std::string_view f : Families) known = known || f == family;
  if (!known || number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const std::string key = std::string(family) + "/" + std::string(number);
  try {
    ArtLibrary& art = ArtLibrary::Global();
    if (!art.Has(key)) return std::nullopt;
    const ArtFigure& figure = *art.Get(key);
    if (family != "Fellow") return PaintFigure(figure, size);
    // Fellows stand tall: their icon is the head and shoulders, a square from the top of the
    // figure centred on its feet's line.
    const engine::RectF b = figure.Bounds();
    const float side = b.h * Portrait_Share;
    return PaintFigureWindow(figure, size, {-side * 0.5f, b.y + b.h - side, side, side});
  } catch (const std::exception&) {
    return std::nullopt;  // unreadable art leaves the painted stand-in
  }
}

}  // namespace bw
