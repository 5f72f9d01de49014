#pragma once
// Small UTF-8 helpers for text layout and input fields. Malformed bytes decode as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace bw::engine {

/// The code points of a UTF-8 text.
std::vector<char32_t> DecodeUtf8(std::string_view text);
/// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
/// Removes the last code point (not the last byte); false when the text was empty.
bool PopLastCodePoint(std::string& text);
/// The byte length of the leading code point of `text` (1 for a malformed byte, 0 if empty).
size_t CodePointLength(std::string_view text);

}  // namespace bw::engine
