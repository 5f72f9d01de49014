/*
 * Checks the Base64 encoder and decoder against known pairs, the error position for malformed
 * text, and the zero-padding encoder against the ordinary one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Base64.h"

using namespace bw;

TEST(Base64, EncodesRfc4648Vectors) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"},
                                                       {"\xff\xfe\xfd", "//79"}};
  // The last pair covers the high end of the alphabet: FF FE FD splits into 63, 63, 59, 61, which
  // reads //79.
  for (const auto& [plain, text] : cases) {
    const std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
  }
}

TEST(Base64, RejectsInvalidTextWithThePosition) {
  // A length that is not a multiple of four is reported at the end of the text, so the newline
  // case gives 5 although the newline is at 4. Otherwise the offset is that of the offending
  // character.
  const std::pair<std::string, size_t> cases[] = {{"Zm9", 3},     {"Zm9v\n", 5},   {"Zm 9", 2},
                                                  {"Z===", 1},    {"Zg==Zg==", 2}, {"Zm=v", 3},
                                                  {"Zm9v*A==", 4}};
  for (const auto& [text, offset] : cases) {
    Base64Error error;
    EXPECT_FALSE(Base64Decode(text, &error)) << text;
    EXPECT_EQ(error.offset, offset) << text;
    EXPECT_FALSE(error.reason.empty());
  }
}

TEST(Base64, ZeroPaddedTextIsTheTextOfTheBytesWithTheirZeros) {
  // Every split of the length between given bytes and zeros, around group boundaries.
  std::vector<uint8_t> bytes;  // holds `given` bytes: one more after each pass
  for (size_t given = 0; given <= 7; ++given) {
    // The length never goes below the given bytes. With one byte, A5, and length 3, both sides
    // must give pQAA.
    for (size_t length = given; length <= 11; ++length) {
      std::vector<uint8_t> whole(length, 0);
      std::copy(bytes.begin(), bytes.end(), whole.begin());
      EXPECT_EQ(Base64EncodeZeroPadded(bytes, length), Base64Encode(whole))
          << given << " of " << length;
    }
    // The cast wraps past 255 (276 becomes 20), and none of the bytes is zero, so data cannot pass
    // for padding.
    bytes.push_back(static_cast<uint8_t>(0xA5 + 37 * given));
  }
}
