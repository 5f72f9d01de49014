/*
 * Converts bytes to Base64 text and back, with shortcuts for data that ends in a long run of zero
 * bytes. Encoding looks up two characters at a time and fills whole zero groups with "A"; decoding
 * skips such groups, since its output starts out as zeros. Both work in groups of three bytes to
 * four characters and treat the last group apart, because only that one may carry padding. The
 * lookup tables are constant once built.
 */
#include "core/Base64.h"

#include <array>
#include <cstring>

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

// The cast matters where char is signed: a byte of 0x80 or more would otherwise give a negative
// index.
int Sextet(char c) { return Sextets[static_cast<uint8_t>(c)]; }

bool Fail(Base64Error* error, size_t offset, std::string reason) {
  if (error) *error = {offset, std::move(reason)};
  return false;
}

/// Two output characters per 12 input bits.
const std::array<uint16_t, 4096>& CharPairs() {
  static const std::array<uint16_t, 4096> pairs = [] {
    std::array<uint16_t, 4096> t{};
    for (uint32_t v = 0; v < 4096; ++v) {
      const char two[2] = {Alphabet[v >> 6], Alphabet[v & 63]};
      // Copying the characters as bytes keeps their order in memory, so the table works on either
      // byte order as long as it is read back with memcpy too.
      std::memcpy(&t[v], two, 2);
    }
    return t;
  }();
  return pairs;
}

/// Per position in a group of four characters: the sextet already shifted into place, or
/// Bad_Char (above the 24 data bits) outside the alphabet.
constexpr uint32_t Bad_Char = 1u << 24;
// Shifts are 18, 12, 6 and 0 for positions 0 to 3, so OR-ing one entry from each row gives the 24
// bits of a group.
constexpr std::array<std::array<uint32_t, 256>, 4> Shifted = [] {
  std::array<std::array<uint32_t, 256>, 4> t{};
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < 256; ++c) {
      const int v = Sextets[static_cast<size_t>(c)];
      t[static_cast<size_t>(k)][static_cast<size_t>(c)] =
          v < 0 ? Bad_Char : static_cast<uint32_t>(v) << (18 - 6 * k);
    }
  }
  return t;
}();

// `v` must stay below 2^24, or the first index leaves the table. 0x4D616E splits into 0x4D6 and
// 0x16E, giving "TW" and "Fu".
void EncodeGroup(uint32_t v, char* o, const std::array<uint16_t, 4096>& pairs) {
  std::memcpy(o, &pairs[v >> 12], 2);
  std::memcpy(o + 2, &pairs[v & 0xFFF], 2);
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  return Base64EncodeZeroPadded(bytes, bytes.size());
}

std::string Base64EncodeZeroPadded(std::span<const uint8_t> bytes, size_t length) {
  // A length shorter than the data is raised to it, so no byte is cut off.
  if (length < bytes.size()) length = bytes.size();
  std::string out((length + 2) / 3 * 4, '\0');
  const auto& pairs = CharPairs();
  char* o = out.data();
  const uint8_t* in = bytes.data();
  const size_t n = bytes.size();
  size_t i = 0;
  for (; i + 3 <= n; i += 3, o += 4) {
    EncodeGroup((uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2], o, pairs);
  }
  // The group the bytes end in, completed with zeros.
  if (i < n && i + 3 <= length) {
    uint32_t v = uint32_t{in[i]} << 16;
    if (i + 1 < n) v |= uint32_t{in[i + 1]} << 8;
    EncodeGroup(v, o, pairs);
    i += 3;
    o += 4;
  }
  // Whole groups of zeros.
  if (i + 3 <= length) {
    // `i` may already lie past the end of `bytes` here; from this point it counts positions in the
    // padded length. For 4 bytes padded to 8, it is 6 and the last two zeros become "AAA=".
    const size_t groups = (length - i) / 3;
    std::memset(o, 'A', groups * 4);
    o += groups * 4;
    i += groups * 3;
  }
  const size_t rest = length - i;
  if (rest > 0) {
    // Input is read only where `i` is still inside it; padded positions count as zero.
    const uint32_t v = (i < n ? uint32_t{in[i]} << 16 : 0) |
                       (rest == 2 && i + 1 < n ? uint32_t{in[i + 1]} << 8 : 0);
    o[0] = Alphabet[(v >> 18) & 63];
    o[1] = Alphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, Base64Error* error) {
  if (text.size() % 4 != 0) {
    // The offset is the end of the text here, as no single character is to blame.
    Fail(error, text.size(), "Base64 text length is not a multiple of 4");
    return std::nullopt;
  }
  // The zero fill is needed, not just tidy: the skipped "A" groups are never written.
  std::vector<uint8_t> out(text.size() / 4 * 3);
  uint8_t* o = out.data();
  // Every group but the last has no padding: four table lookups, one check for all four.
  const size_t body = text.empty() ? 0 : text.size() - 4;
  const auto* t = reinterpret_cast<const uint8_t*>(text.data());
  // Stored texts end in a long run of "A" (zero bytes, already in `out`): find where it starts.
  size_t zerosFrom = body;
  uint64_t eightA;
  // Steps of 8 and then 4 keep `zerosFrom` a multiple of 4, so the loop below still starts and
  // ends on group borders.
  std::memset(&eightA, 'A', 8);
  for (uint64_t chunk;
       zerosFrom >= 8 && (std::memcpy(&chunk, t + zerosFrom - 8, 8), chunk == eightA);)
    zerosFrom -= 8;
  while (zerosFrom >= 4 && std::memcmp(t + zerosFrom - 4, "AAAA", 4) == 0) zerosFrom -= 4;
  for (size_t i = 0; i < zerosFrom; i += 4, o += 3) {
    const uint32_t bits =
        Shifted[0][t[i]] | Shifted[1][t[i + 1]] | Shifted[2][t[i + 2]] | Shifted[3][t[i + 3]];
    if (bits & Bad_Char) {
      // The combined check only tells that the group has a bad character; this finds the first
      // one, and must stop within the group.
      size_t k = i;
      while (Sextet(text[k]) >= 0) ++k;
      Fail(error, k,
           text[k] == '=' ? "'=' padding before the end of the Base64 text"
                          : "character is not in the Base64 alphabet");
      return std::nullopt;
    }
    o[0] = static_cast<uint8_t>(bits >> 16);
    o[1] = static_cast<uint8_t>(bits >> 8);
    o[2] = static_cast<uint8_t>(bits);
  }
  // Jumps over the bytes of the skipped groups: with `body` 16 and `zerosFrom` 4, that is 9 bytes.
  o += (body - zerosFrom) / 4 * 3;
  if (text.empty()) return out;
  const size_t i = body;
  int v[4];
  int pad = 0;
  for (size_t k = 0; k < 4; ++k) {
    const char c = text[i + k];
    if (c == '=') {
      // One character holds only 6 bits, so a last group needs at least two before its padding to
      // make a byte.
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
  const uint32_t bits =
      (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
  o[0] = static_cast<uint8_t>(bits >> 16);
  o[1] = static_cast<uint8_t>(bits >> 8);
  o[2] = static_cast<uint8_t>(bits);
  // `pad` is at most 2 here, and each "=" stands for one byte that was written above as filler.
  out.resize(out.size() - static_cast<size_t>(pad));
  return out;
}

}  // namespace bw
