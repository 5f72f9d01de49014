/*
 * Produces and tests the credentials of the games service. Tokens and player ids draw their bytes
 * from one getrandom loop, and a token is then spelled in a 64-character alphabet that
 * LooksLikeToken can check without a lookup. A failing random source or digest throws, so callers
 * get a complete value or none.
 */
#include "app/server/service/Tokens.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace bw::games {
namespace {

void SecureRandom(unsigned char* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    // getrandom may deliver fewer bytes than asked, so the loop continues from what it already
    // has.
    ssize_t n = getrandom(out + got, size - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    got += static_cast<size_t>(n);
  }
}

constexpr size_t Token_Bytes = 32;
constexpr size_t Token_Chars = 43;  // 32 bytes in unpadded Base64

}  // namespace

std::string NewToken() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  unsigned char bytes[Token_Bytes];
  SecureRandom(bytes, sizeof bytes);
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (unsigned char b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    // At most 4 bits are left over, so no more than 12 wait here; older bits shifted out of the
    // top were already written.
    while (count >= 6) {
      count -= 6;
      text += alphabet[(bits >> count) & 63];
    }
  }
  // 256 bits fill 42 characters with 252; the last 4 bits are shifted left by 2 to make the 43rd.
  if (count > 0) text += alphabet[(bits << (6 - count)) & 63];
  return text;
}

std::string TokenHash(std::string_view token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), token.data(), token.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 15];
  }
  return text;
}

std::string NewPlayerId() {
  unsigned char bytes[20];
  SecureRandom(bytes, sizeof bytes);
  std::string id = "g";
  for (unsigned char b : bytes) id += static_cast<char>('0' + b % 10);
  return id;
}

// Tests only length and alphabet, so true does not mean the token was issued.
bool LooksLikeToken(std::string_view text) {
  if (text.size() != Token_Chars) return false;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace bw::games
