#include "core/Base64.h"

#include <array>

namespace bw {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The sextet of each character, or -1 outside the alphabet ('=' included).
constexpr std::array<int8_t, 256> Sextets = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
  return t;
}();

int Sextet(char c) { return Sextets[static_cast<uint8_t>(c)]; }

bool Fail(Base64Error* error, size_t offset, std::string reason) {
  if (error) *error = {offset, std::move(reason)};
  return false;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '\0');
  char* o = out.data();
  const uint8_t* in = bytes.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    o[0] = Alphabet[(v >> 18) & 63];
    o[1] = Alphabet[(v >> 12) & 63];
    o[2] = Alphabet[(v >> 6) & 63];
    o[3] = Alphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = static_cast<uint32_t>(in[i]) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(in[i + 1]) << 8;
    o[0] = Alphabet[(v >> 18) & 63];
    o[1] = Alphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, Base64Error* error) {
  if (text.size() % 4 != 0) {
    Fail(error, text.size(), "Base64 text length is not a multiple of 4");
    return std::nullopt;
  }
  std::vector<uint8_t> out(text.size() / 4 * 3);
  uint8_t* o = out.data();
  // Every group but the last has no padding: four table lookups, one check for all four.
  const size_t body = text.empty() ? 0 : text.size() - 4;
  for (size_t i = 0; i < body; i += 4, o += 3) {
    const int a = Sextet(text[i]), b = Sextet(text[i + 1]), c = Sextet(text[i + 2]), d = Sextet(text[i + 3]);
    if ((a | b | c | d) < 0) {
      size_t k = i;
      while (Sextet(text[k]) >= 0) ++k;
      Fail(error, k, text[k] == '=' ? "'=' padding before the end of the Base64 text"
                                    : "character is not in the Base64 alphabet");
      return std::nullopt;
    }
    const uint32_t bits = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
    o[0] = static_cast<uint8_t>(bits >> 16);
    o[1] = static_cast<uint8_t>(bits >> 8);
    o[2] = static_cast<uint8_t>(bits);
  }
  if (text.empty()) return out;
  const size_t i = body;
  int v[4];
  int pad = 0;
  for (size_t k = 0; k < 4; ++k) {
    const char c = text[i + k];
    if (c == '=') {
      if (k < 2) {
        Fail(error, i + k, "'=' padding before the end of the Base64 text");
        return std::nullopt;
      }
      ++pad;
      v[k] = 0;
      continue;
    }
    if (pad > 0) {
      Fail(error, i + k, "Base64 data after '=' padding");
      return std::nullopt;
    }
    v[k] = Sextet(c);
    if (v[k] < 0) {
      Fail(error, i + k, "character is not in the Base64 alphabet");
      return std::nullopt;
    }
  }
  const uint32_t bits = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
  o[0] = static_cast<uint8_t>(bits >> 16);
  o[1] = static_cast<uint8_t>(bits >> 8);
  o[2] = static_cast<uint8_t>(bits);
  out.resize(out.size() - static_cast<size_t>(pad));
  return out;
}

}  // namespace bw
