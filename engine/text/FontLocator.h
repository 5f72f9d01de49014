#pragma once
// Finds a system font with Hangul through fontconfig.
#include <optional>
#include <string>

namespace bw::engine {

/// A font file and the face to open in it.
struct FontFile {
  std::string path;
  int faceIndex = 0;
  std::string family;
  bool bold = false;  // the face itself is bold (no synthetic bold needed)
};

/// The first installed font of "NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR" that
/// has Hangul, else any font with Hangul. With `bold`, a bold face of that family is
/// preferred; when the family has none, its regular face is returned with bold false.
/// The environment variable BW_FONT_FILE, when set to an existing file, wins.
std::optional<FontFile> FindHangulFont(bool bold);

}  // namespace bw::engine
