/*
 * Opens the located font files with SDL_ttf and measures lines of text. The constructor loads and
 * probes the files, Font opens faces on demand and caches them by weight and size, and LineWidth
 * caches widths on top of that. Loading file bytes takes a lock, but the caches inside a set do
 * not.
 */
#include "engine/text/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

namespace bw::engine {

namespace {
constexpr size_t Max_Widths = 8192;
constexpr int Probe_Size = 22;  // any size shows whether a file opens as a font

// Font files are several megabytes: every set in the process shares one copy of each.
std::shared_ptr<const std::vector<char>> LoadShared(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const std::vector<char>>> loaded;
  std::lock_guard lock(mutex);
  // The map holds weak pointers, so the bytes are freed with the last set that uses them, and a
  // later request reads the file again.
  if (auto data = loaded[path].lock()) return data;
  std::ifstream in(path, std::ios::binary);
  auto data = std::make_shared<const std::vector<char>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  // A missing, unreadable or empty file ends here and is not recorded, so the next request tries
  // again.
  if (data->empty()) return nullptr;
  loaded[path] = data;
  return data;
}

TTF_Font* OpenFace(const std::vector<char>& data, int faceIndex, int pixelSize) {
  // SDL reads straight from this memory without copying it, so the bytes must outlive the opened
  // face. The 1 passed below makes SDL_ttf close the stream along with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
  return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex) : nullptr;
}

std::string WidthKey(std::string_view line, int pixelSize, FontWeight weight) {
  // Size 22, bold and "Hi" give "22b|Hi". The prefix ends at the first bar, so bars in the text
  // cannot make two keys collide.
  std::string key = std::to_string(pixelSize) + (weight == FontWeight::Bold ? "b|" : "r|");
  key.append(line);
  return key;
}
}  // namespace

FontSet::FontSet() {
  ttfOn = TTF_Init() == 0;
  if (!ttfOn) {
    SDL_Log("text: SDL_ttf did not start: %s", TTF_GetError());
    return;
  }
  if (auto f = FindHangulFont(false)) {
    regular.file = *f;
    regular.data = LoadShared(f->path);
  }
  // A regular face returned for the bold request is left out, so that Font applies a synthetic
  // bold instead.
  if (auto f = FindHangulFont(true); f && f->bold) {
    bold.file = *f;
    bold.data = LoadShared(f->path);
  }
  // A file that is not a font (a bad BW_FONT_FILE) counts as no font at all; the owner says
  // so once, in its own words.
  for (FontData* fd : {&regular, &bold}) {
    if (!fd->data) continue;
    TTF_Font* probe = OpenFace(*fd->data, fd->file.faceIndex, Probe_Size);
    if (probe) {
      TTF_CloseFont(probe);
    } else {
      // Null data is the mark for an unusable face that Ready, Font and FontPath test.
      fd->data.reset();
    }
  }
}

FontSet::~FontSet() {
  // Faces are closed here while the byte buffers still exist, and before TTF_Quit. Null entries
  // come from failed opens.
  for (auto& [key, font] : fonts) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfOn) TTF_Quit();
}

const std::string& FontSet::FontPath(FontWeight weight) const {
  return weight == FontWeight::Bold && bold.data ? bold.file.path : regular.file.path;
}

// Halves round away from zero, so 21.5 gives 22; 0.3 rounds to 0 and is raised to 1.
int FontSet::PixelSize(float size) { return std::max(1, int(std::lround(size))); }

TTF_Font* FontSet::Font(int pixelSize, FontWeight weight) {
  auto key = std::make_pair(int(weight), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  bool ownBold = weight == FontWeight::Bold && bold.data;
  const FontData& fd = ownBold ? bold : regular;
  if (!ttfOn || !fd.data) return nullptr;
  TTF_Font* font = OpenFace(*fd.data, fd.file.faceIndex, pixelSize);
  if (!font) {
    SDL_Log("text: cannot open %s: %s", fd.file.path.c_str(), TTF_GetError());
    // Remembering the failure keeps later calls from retrying and logging again for this size and
    // weight.
    fonts[key] = nullptr;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (weight == FontWeight::Bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts[key] = font;
  return font;
}

float FontSet::LineWidth(std::string_view line, int pixelSize, FontWeight weight) {
  if (line.empty()) return 0.0f;
  std::string key = WidthKey(line, pixelSize, weight);
  if (auto it = widths.find(key); it != widths.end()) return it->second;
  TTF_Font* font = Font(pixelSize, weight);
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not guarantee, hence the copy. A
  // failed measurement gives 0, and that is cached too.
  if (font && TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) w = 0;
  // At 8192 entries the whole cache is dropped and refills as lines are measured again.
  if (widths.size() >= Max_Widths) widths.clear();
  widths.emplace(std::move(key), float(w));
  return float(w);
}

}  // namespace bw::engine
