#pragma once
// The game's text faces opened with SDL_ttf, and line widths measured with them. Needs no
// window, renderer or video driver, so the drawing and the headless backends measure text
// with the same numbers.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/IRenderer.h"
#include "engine/text/FontLocator.h"

struct _TTF_Font;  // SDL_ttf's opaque font (TTF_Font); its header stays out of this one

namespace bw::engine {

/// The regular and bold faces with Hangul, opened at the pixel sizes asked for.
class FontSet {
 public:
  /// Starts SDL_ttf (counted, so several sets may live at once) and finds the font files.
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// Whether a font was found and SDL_ttf started.
  bool Ready() const { return ttfOn && regular.data; }
  const std::string& FontPath(FontWeight weight) const;
  /// The face at a pixel size (null when none can be opened); owned by the set.
  _TTF_Font* Font(int pixelSize, FontWeight weight);
  /// The width of one line (no line breaks) in pixels; 0 when no font can be opened.
  float LineWidth(std::string_view line, int pixelSize, FontWeight weight);
  /// The pixel size a text style is set at.
  static int PixelSize(float size);

 private:
  struct FontData {
    FontFile file;
    std::shared_ptr<const std::vector<char>> data;
  };

  bool ttfOn = false;
  FontData regular;
  FontData bold;
  std::map<std::pair<int, int>, _TTF_Font*> fonts;  // (weight, size) -> face
  std::unordered_map<std::string, float> widths;    // measured lines by size, weight, text
};

}  // namespace bw::engine
