/*
 * Converts colours to and from hex text, loads JSON files and builds JSON pointer paths. Unusable
 * input is reported by an empty optional, not by an exception.
 */
#include "ui/UiJson.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bw::uijson {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<engine::Color> ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // One pass per pair of digits. "#2f7de1" has 7 characters, so i runs 0 to 2 and gives 47, 125,
  // 225, with alpha left at 255; a 9-character text also fills the alpha.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]);
    int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return engine::Color::Rgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string FormatColor(const engine::Color& color) {
  // Nine characters plus the terminating zero.
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", engine::ToByte(color.r),
                engine::ToByte(color.g), engine::ToByte(color.b), engine::ToByte(color.a));
  return buf;
}

std::optional<nlohmann::json> ReadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = path + ": not valid JSON (" + e.what() + ")";
    return std::nullopt;
  }
}

std::string Child(const std::string& base, std::string_view key) {
  std::string out = base + "/";
  // Escaping in a single pass keeps the "~" of an inserted "~1" from being escaped again: "a/b~c"
  // becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Child(const std::string& base, size_t index) {
  return base + "/" + std::to_string(index);
}

}  // namespace bw::uijson
