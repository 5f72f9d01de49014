#pragma once
// Base64 text (RFC 4648 standard alphabet, "=" padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

std::string Base64Encode(std::span<const uint8_t> bytes);
/// The text of `bytes` followed by zero bytes up to `length` in all (without building them).
std::string Base64EncodeZeroPadded(std::span<const uint8_t> bytes, size_t length);

/// Why a text is not Base64: the offending character's position and a reason.
struct Base64Error {
  size_t offset = 0;
  std::string reason;
};

/// The decoded bytes, or nothing with `error` filled in. Rejects characters outside the
/// alphabet (whitespace included), misplaced padding and lengths that are not a multiple of 4.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text,
                                                 Base64Error* error = nullptr);

}  // namespace bw
