#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <filesystem>

namespace bw::engine {

bool HttpClient::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

HttpResult HttpClient::Get(const std::string& address, std::chrono::milliseconds timeout) {
  auto parsed = ParseUrl(address);
  if (!parsed.url) return {std::nullopt, parsed.error};
  const Url& url = *parsed.url;
  if (url.scheme == "https" && !SupportsHttps()) {
    return {std::nullopt, "https is not available in this build"};
  }
  try {
    httplib::Client client(url.scheme + "://" + url.host + ":" + std::to_string(url.port));
    if (!client.is_valid()) return {std::nullopt, "cannot set up a client for " + address};
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (url.scheme == "https") {
      const char* bundle = "/etc/ssl/certs/ca-certificates.crt";
      std::error_code ec;
      if (std::filesystem::exists(bundle, ec)) client.set_ca_cert_path(bundle);
      client.enable_server_certificate_verification(true);
    }
#endif
    std::string body;
    bool tooLarge = false;
    httplib::Headers requestHeaders = {{"User-Agent", "Brambleway"}};
    auto result = client.Get(url.target, requestHeaders, [&](const char* data, size_t length) {
      if (body.size() + length > Max_Body_Bytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLarge) return {std::nullopt, "the answer from " + address + " is larger than 1 MiB"};
    if (!result) {
      return {std::nullopt, "GET " + address + " failed: " + httplib::to_string(result.error())};
    }
    HttpResponse response;
    response.status = result->status;
    for (const auto& [key, value] : result->headers)
      response.headers.entries.emplace_back(key, value);
    response.body = std::move(body);
    return {std::move(response), ""};
  } catch (const std::exception& e) {
    return {std::nullopt, "GET " + address + " failed: " + e.what()};
  }
}

}  // namespace bw::engine
