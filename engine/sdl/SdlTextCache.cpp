#include "engine/sdl/SdlTextCache.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>

namespace bw::engine {

namespace {
constexpr size_t Max_Lines = 2048;
constexpr size_t Max_Bytes = size_t(64) << 20;
constexpr size_t Max_Widths = 8192;

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

SdlTextCache::SdlTextCache() {
  if (auto f = FindHangulFont(false)) {
    regular.file = *f;
    regular.data = ReadFile(f->path);
  }
  if (auto f = FindHangulFont(true); f && f->bold) {
    bold.file = *f;
    bold.data = ReadFile(f->path);
  }
  if (regular.data.empty()) SDL_Log("text: no font with Hangul was found; texts are not drawn");
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, font] : fonts) TTF_CloseFont(font);
}

const std::string& SdlTextCache::FontPath(FontWeight weight) const {
  return weight == FontWeight::Bold && !bold.data.empty() ? bold.file.path : regular.file.path;
}

TTF_Font* SdlTextCache::Font(int pixelSize, FontWeight weight) {
  auto key = std::make_pair(int(weight), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  bool ownBold = weight == FontWeight::Bold && !bold.data.empty();
  const FontData& fd = ownBold ? bold : regular;
  if (fd.data.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(fd.data.data(), int(fd.data.size()));
  TTF_Font* font = TTF_OpenFontIndexRW(rw, 1, pixelSize, fd.file.faceIndex);
  if (!font) {
    SDL_Log("text: cannot open %s: %s", fd.file.path.c_str(), TTF_GetError());
    fonts[key] = nullptr;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (weight == FontWeight::Bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts[key] = font;
  return font;
}

std::string SdlTextCache::Key(std::string_view text, int pixelSize, FontWeight weight) {
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|");
  key.append(text);
  return key;
}

const TextMask* SdlTextCache::Line(std::string_view text, int pixelSize, FontWeight weight) {
  if (text.empty()) return nullptr;
  std::string key = Key(text, pixelSize, weight);
  if (auto it = index.find(key); it != index.end()) {
    entries.splice(entries.begin(), entries, it->second);
    return &it->second->mask;
  }
  TTF_Font* font = Font(pixelSize, weight);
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

float SdlTextCache::LineWidth(std::string_view text, int pixelSize, FontWeight weight) {
  if (text.empty()) return 0.0f;
  std::string key = Key(text, pixelSize, weight);
  if (auto it = index.find(key); it != index.end()) return float(it->second->mask.width);
  if (auto it = widths.find(key); it != widths.end()) return it->second;
  TTF_Font* font = Font(pixelSize, weight);
  int w = 0, h = 0;
  if (font) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  if (widths.size() >= Max_Widths) widths.clear();
  widths[key] = float(w);
  return float(w);
}

void SdlTextCache::Evict() {
  while (entries.size() > 1 && (entries.size() > Max_Lines || bytes > Max_Bytes)) {
    Entry& last = entries.back();
    bytes -= last.mask.coverage.size();
    index.erase(last.key);
    entries.pop_back();
  }
}

}  // namespace bw::engine
