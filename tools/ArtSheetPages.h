#pragma once
// The pages of the art contact sheet: what each page shows and where, drawn through a small
// canvas interface so the layout does not depend on the backend.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtFigure.h"
#include "engine/draw/Bitmap.h"

namespace bw {

class ArtLibrary;

/// What a page can draw, in canvas units (1280x720, y down).
class ArtCanvas {
 public:
  virtual ~ArtCanvas() = default;
  virtual void Fill(const engine::RectF& rect, engine::Color color, float radius = 0.0f) = 0;
  virtual void Label(const std::string& text, const engine::RectF& box, float size,
                     engine::Color color) = 0;
  virtual void Clip(std::optional<engine::RectF> clip) = 0;
  /// A frame of a figure with its origin at `canvasOrigin`, `pixelsPerUnit` large.
  virtual void Figure(const ArtFigure& figure, int frame, engine::Vec2 canvasOrigin,
                      float pixelsPerUnit, bool showWeapons = true, bool flip = false) = 0;
  virtual void Picture(const engine::Bitmap& image, const engine::RectF& box) = 0;
};

/// One page of the sheet.
struct ArtSheetPage {
  std::string name;
  std::function<void(ArtCanvas&)> draw;
};

/// Every page: the hero, each area's figures on its first map, each area's frames, each
/// area's six maps with its icons, the servants, the magic, and the feedback pieces.
std::vector<ArtSheetPage> ArtSheetPages(ArtLibrary& library);

}  // namespace bw
