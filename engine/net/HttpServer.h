#pragma once
// A small HTTP server that answers GET requests through one handler function.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bw::engine {

struct HttpRequestInfo {
  std::string method;
  std::string path;
  std::string remoteAddress;
};

struct HttpReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string contentType = "text/plain";
};

using HttpHandler = std::function<HttpReply(const HttpRequestInfo&)>;

/// Serves every GET (any path) with `handler`, on worker threads of the library.
class HttpServer {
 public:
  explicit HttpServer(HttpHandler handler);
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
