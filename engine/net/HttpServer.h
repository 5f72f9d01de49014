#pragma once
// A small HTTP server that answers every request through one handler function.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw::engine {

struct HttpRequestInfo {
  std::string method;
  std::string path;
  std::string remoteAddress;
  std::vector<std::pair<std::string, std::string>> headers;  ///< as received
  std::vector<std::pair<std::string, std::string>> query;    ///< decoded query parameters
  std::string body;
  /// The first value of header `name` (any case), if present.
  std::optional<std::string> Header(std::string_view name) const;
  /// The first value of query parameter `name`, if present.
  std::optional<std::string> Query(std::string_view name) const;
};

struct HttpReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType = "text/plain";
};

using HttpHandler = std::function<HttpReply(const HttpRequestInfo&)>;

/// How much one client may hold of the server. Idle connections cost a socket, not a worker.
struct HttpServerLimits {
  /// A worker is held only while a request is being read or answered, so slow clients hold at
  /// most one each, for at most requestTimeout.
  int workerThreads = 64;
  int maxConnections = 8192;  ///< beyond this a new connection gets 503 and is closed
  int maxRequestsPerConnection = 1000;
  std::chrono::milliseconds firstByteTimeout{5000};  ///< a new connection's first request
  std::chrono::milliseconds keepAliveTimeout{5000};  ///< between requests
  std::chrono::milliseconds requestTimeout{10000};   ///< one whole request, headers and body
  std::chrono::milliseconds writeTimeout{5000};
  size_t maxBodyBytes = 64 * 1024;  ///< larger bodies get 413 before they are read
  int backlog = 1024;
};

/// A certificate chain and its private key, both PEM files.
struct HttpTlsFiles {
  std::string certFile;
  std::string keyFile;
};

/// Serves every GET, POST, PUT and DELETE (any path) with `handler`, on worker threads. Every
/// answer, errors of the library included, carries a "Date" header (the handler's own when it
/// sets one).
class HttpServer {
 public:
  explicit HttpServer(HttpHandler handler, HttpServerLimits limits = {},
                      const std::optional<HttpTlsFiles>& tls = std::nullopt);
  ~HttpServer();  ///< stops serving and waits for the background thread
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Binds to host:port; port 0 takes a free one. Returns false with `error` set on failure.
  bool Bind(const std::string& host, int port, std::string& error);
  /// The bound port, 0 before Bind().
  int Port() const;
  /// Serves on this thread until Stop(). Returns false when serving failed.
  bool Serve();
  /// Binds, then serves on a background thread; returns once the server accepts requests.
  bool Start(const std::string& host, int port, std::string& error);
  /// Stops serving; safe to call from any thread, and more than once.
  void Stop();
  bool IsRunning() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace bw::engine
