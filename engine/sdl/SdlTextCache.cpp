/*
 * Renders single lines of text in white and keeps just the alpha of each pixel as a mask, most
 * recently used line first. A hash map from key to list iterator finds a line without walking the
 * list; the list, the map and the byte total have to change together. Line() returns a stored mask
 * or renders a new one and then evicts from the back, while Forget() drops one line early.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <cstddef>

namespace bw::engine {

namespace {
constexpr size_t Max_Lines = 2048;
constexpr size_t Max_Bytes = size_t(64) << 20;
}  // namespace

SdlTextCache::SdlTextCache() {
  if (!fonts.Ready()) SDL_Log("text: no font with Hangul was found; texts are not drawn");
}

std::string SdlTextCache::Key(std::string_view text, int pixelSize, FontWeight weight) {
  // Size 24, bold, "Hi" gives "24b|Hi".
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|");
  key.append(text);
  return key;
}

const TextMask* SdlTextCache::Line(std::string_view text, int pixelSize, FontWeight weight) {
  if (text.empty()) return nullptr;
  std::string key = Key(text, pixelSize, weight);
  if (auto it = index.find(key); it != index.end()) {
    // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
    entries.splice(entries.begin(), entries, it->second);
    return &it->second->mask;
  }
  TTF_Font* font = fonts.Font(pixelSize, weight);
  if (!font) return nullptr;
  std::string line(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // White glyphs: the alpha of each pixel is all that is kept.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return nullptr;
  TextMask mask;
  mask.width = surface->w;
  mask.height = surface->h;
  mask.coverage.resize(size_t(mask.width) * size_t(mask.height));
  for (int y = 0; y < mask.height; ++y) {
    // Rows are stepped by pitch in bytes, since a surface may pad them beyond width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
    for (int x = 0; x < mask.width; ++x) {
      mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)] = uint8_t(row[x] >> 24);
    }
  }
  SDL_FreeSurface(surface);
  bytes += mask.coverage.size();
  entries.push_front({key, std::move(mask)});
  index[key] = entries.begin();
  Evict();
  return &entries.front().mask;
}

void SdlTextCache::Forget(std::string_view text, int pixelSize, FontWeight weight) {
  auto it = index.find(Key(text, pixelSize, weight));
  if (it == index.end()) return;
  bytes -= it->second->mask.coverage.size();
  entries.erase(it->second);
  index.erase(it);
}

void SdlTextCache::Evict() {
  // The newest line stays even if it alone exceeds Max_Bytes, because Line() returns a pointer to
  // its mask.
  while (entries.size() > 1 && (entries.size() > Max_Lines || bytes > Max_Bytes)) {
    Entry& last = entries.back();
    bytes -= last.mask.coverage.size();
    index.erase(last.key);
    entries.pop_back();
  }
}

}  // namespace bw::engine
