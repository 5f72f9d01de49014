#pragma once
// What game code knows of HTTP: addresses, answers and the client interface (fakes in tests,
// the real cpp-httplib client in engine/net/HttpClient.h).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw::engine {

/// An absolute http or https address split into its parts.
struct Url {
  std::string scheme;  ///< "http" or "https", lower case
  std::string host;    ///< a name, an IPv4 address or a bracketed IPv6 address ("[::1]")
  int port = 0;        ///< the explicit port, or 80 / 443 by scheme
  std::string target;  ///< path and query, at least "/"
};

struct UrlParseResult {
  std::optional<Url> url;
  std::string error;
};

/// Parses "http://127.0.0.1:47730/path?q" style addresses; anything else is an error.
UrlParseResult ParseUrl(std::string_view text);

/// Response headers in arrival order; names compare without regard to case.
struct HttpHeaders {
  std::vector<std::pair<std::string, std::string>> entries;
  /// The first value of header `name`, if present.
  std::optional<std::string> Find(std::string_view name) const;
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
};

/// Either a response (of any status) or a transport error (no answer at all).
struct HttpResult {
  std::optional<HttpResponse> response;
  std::string error;  ///< set when there is no response: bad address, refused, timed out...
  bool Ok() const { return response.has_value(); }
};

/// One request: a method ("GET", "POST", "PUT"), an absolute address, extra headers and a body
/// (sent with its Content-Length and `contentType` when not empty, or when the method is not GET).
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType = "application/json";
};

/// Performs one blocking request; `timeout` bounds the whole request, however slowly the
/// answer trickles in.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  virtual HttpResult Get(const std::string& url, std::chrono::milliseconds timeout) = 0;
  /// Any method. Clients that only fetch (fakes of the time source) answer GETs through Get
  /// and refuse the rest.
  virtual HttpResult Send(const HttpRequest& request, std::chrono::milliseconds timeout) {
    if (request.method == "GET" && request.headers.empty()) return Get(request.url, timeout);
    return {std::nullopt, request.method + " is not supported by this client"};
  }
  /// Ends the requests in progress soon (they fail) and makes later ones fail at once: the
  /// caller is shutting down. Any thread may call it.
  virtual void Cancel() {}
};

}  // namespace bw::engine
