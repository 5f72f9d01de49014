/*
 * Asks fontconfig for an installed font file that can draw Hangul. The environment override comes
 * first, then the preferred families in order, then a ranked list of the installed fonts. The
 * chosen pattern is copied into a FontFile, so the result holds no fontconfig memory.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace bw::engine {

namespace {

// A font counts as having Hangul when its character set contains this one syllable; no other
// character is tested.
constexpr FcChar32 Hangul_Probe = 0xB9C8;  // 마
constexpr std::array<const char*, 3> Preferred_Families{"NanumGothic", "NanumBarunGothic",
                                                        "Noto Sans CJK KR"};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  // A font can carry several family names, for example in different languages, so each index is
  // tried until fontconfig reports no further match. The returned string belongs to the pattern
  // and must not be freed.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  }
  return false;
}

bool HasHangul(FcPattern* font) {
  // Borrowed from the pattern, so it is not destroyed here.
  FcCharSet* charset = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
         FcCharSetHasChar(charset, Hangul_Probe);
}

std::optional<FontFile> ToFontFile(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile out;
  out.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) out.faceIndex = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
    out.family = reinterpret_cast<const char*>(family);
  }
  int weight = FC_WEIGHT_REGULAR;
  // Without an integer weight in the pattern the variable stays at regular and the face is
  // reported as not bold. Weights heavier than bold count as bold.
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  out.bold = weight >= FC_WEIGHT_BOLD;
  return out;
}

// The best match for a family at a weight, only when fontconfig really has that family.
std::optional<FontFile> MatchFamily(FcConfig* config, const char* family, int weight) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  // Fontconfig expects both substitutions before a match: this one applies the configured rules,
  // the next fills in properties still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(config, pattern.get(), &result));
  // A match never fails: an unknown family comes back as some other font.
  if (!font || !HasFamily(font.get(), family) || !HasHangul(font.get())) return std::nullopt;
  return ToFontFile(font.get());
}

// Any installed font with Hangul, the closest to the wanted weight first.
std::optional<FontFile> AnyHangulFont(FcConfig* config, int weight) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off, so fonts that add no new characters to the list are kept as
  // candidates.
  std::unique_ptr<FcFontSet, FontSetDeleter> set(
      FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!set) return std::nullopt;
  for (int i = 0; i < set->nfont; ++i) {
    // Merges the query with the listed font into a new pattern that this code owns, separate from
    // the set.
    PatternPtr font(FcFontRenderPrepare(config, pattern.get(), set->fonts[i]));
    if (font && HasHangul(font.get())) return ToFontFile(font.get());
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontFile> FindHangulFont(bool bold) {
  if (const char* forced = std::getenv("BW_FONT_FILE"); forced && *forced) {
    std::error_code ec;
    // The override is returned without a Hangul check, as face 0 and not bold, even when bold was
    // requested. A path that is not a regular file falls through to the search.
    if (std::filesystem::is_regular_file(forced, ec)) return FontFile{forced, 0, "", false};
  }
  if (!FcInit()) return std::nullopt;
  // The current configuration stays owned by fontconfig and is not destroyed here.
  FcConfig* config = FcConfigGetCurrent();
  int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  std::optional<FontFile> found;
  for (const char* family : Preferred_Families) {
    found = MatchFamily(config, family, weight);
    // Family order outranks weight: a regular face of the first family is taken before a bold face
    // of the second.
    if (found) break;
  }
  if (!found) found = AnyHangulFont(config, weight);
  return found;
}

}  // namespace bw::engine
