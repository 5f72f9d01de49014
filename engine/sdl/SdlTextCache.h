#pragma once
// An LRU cache of rendered text lines as white textures, so a label that does not change costs
// one texture copy per frame. Fonts and line widths come from the shared FontSet.
#include <SDL.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/IRenderer.h"
#include "engine/text/FontSet.h"

namespace bw::engine {

/// A rendered line: white glyphs on transparency, tinted when drawn.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

/// Owns the fonts and the line textures of one renderer.
class SdlTextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// Whether a font was found and opened.
  bool Ready() const { return fonts.Ready(); }
  const std::string& FontPath(FontWeight weight) const { return fonts.FontPath(weight); }
  /// The texture of one line (null texture for an empty line or when rendering failed).
  TextTexture Line(std::string_view text, int pixelSize, FontWeight weight);
  /// The width of one line in pixels, measured as the headless backend measures it.
  float LineWidth(std::string_view text, int pixelSize, FontWeight weight) {
    return fonts.LineWidth(text, pixelSize, weight);
  }
  size_t CachedLines() const { return entries.size(); }
  size_t CachedBytes() const { return bytes; }

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
  };
  static std::string Key(std::string_view text, int pixelSize, FontWeight weight);
  void Evict();

  SDL_Renderer* renderer;
  FontSet fonts;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  size_t bytes = 0;
};

}  // namespace bw::engine
