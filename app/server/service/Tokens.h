#pragma once
// Secrets of the games service: player tokens, their stored hashes and player ids.
#include <string>
#include <string_view>

namespace bw::games {

/// 256 random bits from the system's secure source, as URL-safe Base64 (43 characters).
/// Throws std::runtime_error when the source fails (never falls back to a weaker one).
std::string NewToken();
/// The SHA-256 of a token as 64 lower-case hex digits: all the store ever keeps of it.
std::string TokenHash(std::string_view token);
/// "g" followed by 20 random decimal digits.
std::string NewPlayerId();
/// True for text that could be a token NewToken made.
bool LooksLikeToken(std::string_view text);

}  // namespace bw::games
