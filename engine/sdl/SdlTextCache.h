#pragma once
// An LRU cache of rendered text lines as coverage masks, so a label that does not change costs
// one masked blend per frame. Fonts and line widths come from the shared FontSet.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/IRenderer.h"
#include "engine/text/FontSet.h"

namespace bw::engine {

/// A rendered line: how much of each pixel the glyphs cover (0..255), row by row.
struct TextMask {
  std::vector<uint8_t> coverage;
  int width = 0;
  int height = 0;
};

/// Owns the rendered lines of one renderer.
class SdlTextCache {
 public:
  SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// Whether a font was found and opened.
  bool Ready() const { return fonts.Ready(); }
  const std::string& FontPath(FontWeight weight) const { return fonts.FontPath(weight); }
  /// One line as rendered (null for an empty line or when rendering failed); valid until
  /// the next call.
  const TextMask* Line(std::string_view text, int pixelSize, FontWeight weight);
  /// Lets go of a line's mask (kept elsewhere as a picture); it is rendered again when asked for.
  void Forget(std::string_view text, int pixelSize, FontWeight weight);
  /// The width of one line in pixels, measured as the headless backend measures it.
  float LineWidth(std::string_view text, int pixelSize, FontWeight weight) {
    return fonts.LineWidth(text, pixelSize, weight);
  }
  size_t CachedLines() const { return entries.size(); }
  size_t CachedBytes() const { return bytes; }

 private:
  struct Entry {
    std::string key;
    TextMask mask;
  };
  static std::string Key(std::string_view text, int pixelSize, FontWeight weight);
  void Evict();

  FontSet fonts;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  size_t bytes = 0;
};

}  // namespace bw::engine
