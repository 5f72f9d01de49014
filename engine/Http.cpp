// Address parsing and header lookup: plain text work, no network library.
#include "engine/Http.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace bw::engine {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first: std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

UrlParseResult Bad(std::string_view text, const std::string& why) {
  return {std::nullopt, "bad address '" + std::string(text) + "': " + why};
}

}  // namespace

UrlParseResult ParseUrl(std::string_view text) {
  // Read as unsigned char, so bytes from 0x80 up fail the upper bound instead of turning negative.
  // Line breaks are refused here too, so none can reach the host or target.
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f) return Bad(text, "spaces, control or non-ASCII characters");
  }
  auto schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return Bad(text, "no scheme (http:// or https://)");
  Url url;
  url.scheme = Lower(text.substr(0, schemeEnd));
  if (url.scheme != "http" && url.scheme != "https") {
    return Bad(text, "scheme must be http or https");
  }
  std::string_view rest = text.substr(schemeEnd + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  // Only the authority is searched, so an '@' in the path or query is accepted.
  if (authority.find('@') != std::string_view::npos) return Bad(text, "user names are not allowed");
  std::string_view portText;
  // A bracketed address is handled apart because its own colons would be taken for the start of a
  // port.
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return Bad(text, "unclosed '['");
    // For "[::1]" close is 4, so this takes the 3 characters "::1". The host stored below keeps
    // its brackets.
    std::string_view inside = authority.substr(1, close - 1);
    if (inside.empty() ||
        inside.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
      return Bad(text, "bad IPv6 address");
    }
    url.host = std::string(authority.substr(0, close + 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return Bad(text, "text after the IPv6 address");
      portText = after.substr(1);
      if (portText.empty()) return Bad(text, "empty port");
    }
  } else {
    // Without a colon, substr takes the whole authority. With "a:1:2" the port text is "1:2",
    // which the digit check refuses.
    auto colon = authority.find(':');
    url.host = Lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      // Refusing "host:" here lets an empty portText mean further down that no port was given.
      if (portText.empty()) return Bad(text, "empty port");
    }
    if (url.host.empty()) return Bad(text, "no host");
    if (!std::all_of(url.host.begin(), url.host.end(), [](char c) { return IsHostChar(c); })) {
      return Bad(text, "bad host name");
    }
  }
  if (url.host.empty()) return Bad(text, "no host");
  if (portText.empty()) {
    url.port = url.scheme == "https" ? 443 : 80;
  } else {
    // Five digits at most keep the value within 99999, so std::stoi cannot overflow before the
    // range check.
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string_view::npos) {
      return Bad(text, "bad port");
    }
    url.port = std::stoi(std::string(portText));
    if (url.port < 1 || url.port > 65535) return Bad(text, "port out of range");
  }
  auto hash = target.find('#');  // a fragment is never sent
  target = target.substr(0, hash);
  url.target.assign(target);
  // The target must start with a slash: an empty one becomes "/", and "?q=1" becomes "/?q=1".
  if (url.target.empty() || url.target.front() != '/') url.target.insert(url.target.begin(), '/');
  return {url, ""};
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
  for (const auto& [key, value] : entries) {
    if (EqualsNoCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace bw::engine
