#include "engine/sdl/SdlTextCache.h"

#include <SDL_ttf.h>

namespace bw::engine {

namespace {
constexpr size_t Max_Lines = 2048;
constexpr size_t Max_Bytes = size_t(64) << 20;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer(renderer) {
  if (!fonts.Ready()) SDL_Log("text: no font with Hangul was found; texts are not drawn");
}

SdlTextCache::~SdlTextCache() {
  for (Entry& e : entries) SDL_DestroyTexture(e.tex.texture);
}

std::string SdlTextCache::Key(std::string_view text, int pixelSize, FontWeight weight) {
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|");
  key.append(text);
  return key;
}

TextTexture SdlTextCache::Line(std::string_view text, int pixelSize, FontWeight weight) {
  if (text.empty()) return {};
  std::string key = Key(text, pixelSize, weight);
  if (auto it = index.find(key); it != index.end()) {
    entries.splice(entries.begin(), entries, it->second);
    return it->second->tex;
  }
  TTF_Font* font = fonts.Font(pixelSize, weight);
  if (!font) return {};
  std::string line(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return {};
  TextTexture tex;
  tex.texture = SDL_CreateTextureFromSurface(renderer, surface);
  tex.width = surface->w;
  tex.height = surface->h;
  SDL_FreeSurface(surface);
  if (!tex.texture) return {};
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  entries.push_front({key, tex});
  index[key] = entries.begin();
  bytes += size_t(tex.width) * size_t(tex.height) * 4;
  Evict();
  return tex;
}

void SdlTextCache::Evict() {
  while (entries.size() > 1 && (entries.size() > Max_Lines || bytes > Max_Bytes)) {
    Entry& last = entries.back();
    bytes -= size_t(last.tex.width) * size_t(last.tex.height) * 4;
    SDL_DestroyTexture(last.tex.texture);
    index.erase(last.key);
    entries.pop_back();
  }
}

}  // namespace bw::engine
