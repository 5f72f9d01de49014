#pragma once
// Fonts by weight and size, and an LRU cache of rendered text lines as white textures, so a
// label that does not change costs one texture copy per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/IRenderer.h"
#include "engine/sdl/FontLocator.h"

namespace bw::engine {

/// A rendered line: how much of each pixel the glyphs cover (0..255), row by row.
struct TextMask {
  std::vector<uint8_t> coverage;
  int width = 0;
  int height = 0;
};

/// Owns the fonts and the rendered lines of one renderer.
class SdlTextCache {
 public:
  SdlTextCache();
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// Whether a font was found and opened.
  bool Ready() const { return !regular.data.empty(); }
  const std::string& FontPath(FontWeight weight) const;
  /// One line as rendered (null for an empty line or when rendering failed); valid until
  /// the next call.
  const TextMask* Line(std::string_view text, int pixelSize, FontWeight weight);
  /// The width of one line in pixels, from the cache when the line was drawn before.
  float LineWidth(std::string_view text, int pixelSize, FontWeight weight);
  size_t CachedLines() const { return entries.size(); }
  size_t CachedBytes() const { return bytes; }

 private:
  struct FontData {
    FontFile file;
    std::vector<char> data;
  };
  struct Entry {
    std::string key;
    TextMask mask;
  };
  TTF_Font* Font(int pixelSize, FontWeight weight);
  static std::string Key(std::string_view text, int pixelSize, FontWeight weight);
  void Evict();

  FontData regular;
  FontData bold;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (weight, size) -> font
  std::list<Entry> entries;                         // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  std::unordered_map<std::string, float> widths;    // measured but not drawn
  size_t bytes = 0;
};

}  // namespace bw::engine
