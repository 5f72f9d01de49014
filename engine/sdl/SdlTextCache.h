#pragma once
// Fonts by weight and size, and an LRU cache of rendered text lines as white textures, so a
// label that does not change costs one texture copy per frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/IRenderer.h"
#include "engine/sdl/FontLocator.h"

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
  bool Ready() const { return !regular.data.empty(); }
  const std::string& FontPath(FontWeight weight) const;
  /// The texture of one line (null texture for an empty line or when rendering failed).
  TextTexture Line(std::string_view text, int pixelSize, FontWeight weight);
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
    TextTexture tex;
  };
  TTF_Font* Font(int pixelSize, FontWeight weight);
  static std::string Key(std::string_view text, int pixelSize, FontWeight weight);
  void Evict();

  SDL_Renderer* renderer;
  FontData regular;
  FontData bold;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (weight, size) -> font
  std::list<Entry> entries;                         // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  std::unordered_map<std::string, float> widths;    // measured but not drawn
  size_t bytes = 0;
};

}  // namespace bw::engine
