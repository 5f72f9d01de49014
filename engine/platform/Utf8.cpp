/*
 * Converts between UTF-8 bytes and code points. DecodeOne does the checking for decoding, for
 * measuring a leading code point and for removing the last one, so all three agree on where a
 * sequence ends. It needs non-empty input, which its callers check first.
 */
#include "engine/platform/Utf8.h"

namespace bw::engine {

namespace {
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the code point at the start of `text`, giving its byte length in `length`.
char32_t DecodeOne(std::string_view text, size_t& length) {
  auto c = static_cast<unsigned char>(text[0]);
  size_t need = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    length = 1;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    need = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    need = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    need = 3;
    cp = c & 0x07;
  } else {
    length = 1;
    return Replacement;
  }
  // A truncated sequence consumes only its lead byte, so decoding resumes at the very next byte.
  if (text.size() < need + 1) {
    length = 1;
    return Replacement;
  }
  for (size_t i = 1; i <= need; ++i) {
    auto cc = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(cc)) {
      length = 1;
      return Replacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  length = need + 1;
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr char32_t Min_For_Length[] = {0, 0x80, 0x800, 0x10000};
  // The length is already set here, so C0 AF, which decodes to 0x2F (below 0x80), becomes one
  // U+FFFD covering both bytes.
  if (cp < Min_For_Length[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return Replacement;
  }
  return cp;
}
}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  // The byte count is an upper bound, as each code point consumes at least one byte.
  out.reserve(text.size());
  while (!text.empty()) {
    size_t len = 1;
    out.push_back(DecodeOne(text, len));
    text.remove_prefix(len);
  }
  return out;
}

// U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates and values out of range are
// written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool PopLastCodePoint(std::string& text) {
  if (text.empty()) return false;
  // Walk back over continuation bytes, at most three, to the lead byte.
  size_t start = text.size() - 1;
  for (int i = 0; i < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start]));
       ++i) {
    --start;
  }
  size_t len = 1;
  DecodeOne(std::string_view(text).substr(start), len);
  // For "a" followed by a stray 0x80, the walk stops at "a" with length 1, short of the end, so
  // only the stray byte goes.
  if (start + len != text.size()) start = text.size() - 1;  // malformed tail: drop one byte
  text.erase(start);
  return true;
}

size_t CodePointLength(std::string_view text) {
  if (text.empty()) return 0;
  size_t len = 1;
  DecodeOne(text, len);
  return len;
}

}  // namespace bw::engine
