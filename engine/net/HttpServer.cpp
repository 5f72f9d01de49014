/*
 * Puts one handler function behind the library's HTTP server. The constructor picks the plain or
 * the TLS server and installs three steps: a check of the declared body length before the body is
 * read, the handler itself, and a last touch that adds the Date. Bind must succeed before Serve;
 * Start does both, serving on a background thread that the destructor stops and joins. Handler
 * calls can come from several worker threads at once, so the handler must cope with that.
 */
#include "engine/net/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/net/GuardedHttpServer.h"

namespace bw::engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: tolower is undefined for most negative values, which a plain char above
    // 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Bad certificate files do not fail here; the TLS server turns out invalid and Bind reports it.
// maxConnections, requestTimeout and backlog have no effect on a TLS server.
std::unique_ptr<httplib::Server> MakeServer(const HttpServerLimits& limits,
                                            const std::optional<HttpTlsFiles>& tls) {
  if (!tls) return std::make_unique<GuardedHttpServer>(limits);
  // TLS connections stay with the library's own connection handling, bounded by its timeouts.
  auto server = std::make_unique<httplib::SSLServer>(tls->certFile.c_str(), tls->keyFile.c_str());
  server->set_tcp_nodelay(true);
  server->set_keep_alive_max_count(static_cast<size_t>(limits.maxRequestsPerConnection));
  // Whole seconds, at least 1: 2500 ms becomes 2, and 300 ms becomes 1.
  server->set_keep_alive_timeout(
      std::max<time_t>(1, static_cast<time_t>(limits.keepAliveTimeout.count() / 1000)));
  server->set_read_timeout(limits.firstByteTimeout);
  server->set_write_timeout(limits.writeTimeout);
  server->set_payload_max_length(limits.maxBodyBytes);
  int threads = limits.workerThreads;
  server->new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<size_t>(threads));
  };
  return server;
}

}  // namespace

std::optional<std::string> HttpRequestInfo::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

// Unlike header names, query names must match in case.
std::optional<std::string> HttpRequestInfo::Query(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

struct HttpServer::Impl {
  std::unique_ptr<httplib::Server> server;
  HttpHandler handler;
  HttpServerLimits limits;
  bool tls = false;
  int port = 0;
  std::thread thread;
};

HttpServer::HttpServer(HttpHandler handler, HttpServerLimits limits,
                       const std::optional<HttpTlsFiles>& tls)
    : impl(std::make_unique<Impl>()) {
  impl->handler = std::move(handler);
  impl->limits = limits;
  impl->tls = tls.has_value();
  impl->server = MakeServer(limits, tls);
  auto& server = *impl->server;
  // The library's default adds SO_REUSEPORT, which would let a second server share the port
  // without an error. Reusing a port left in TIME_WAIT is all we want.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  size_t maxBody = limits.maxBodyBytes;
  // The close mark is read only by GuardedHttpServer's own connection loop, so it is not set for
  // TLS.
  bool guarded = !impl->tls;
  server.set_pre_routing_handler([maxBody, guarded](const httplib::Request& req,
                                                    httplib::Response& res) {
    // A body must declare its length, so that a large one is refused before any of it is read
    // (the library would gather a chunked body of any size).
    bool needsLength =
        (req.method == "POST" || req.method == "PUT") && !req.has_header("Content-Length");
    // Transfer-Encoding is refused with any method, even beside a Content-Length. A missing length
    // stops POST and PUT, while GET and DELETE pass without one.
    if (req.has_header("Transfer-Encoding") || needsLength) {
      res.status = 411;
      res.set_header("Connection", "close");
      res.set_content("a request body needs a Content-Length (0 for none)\n", "text/plain");
      if (guarded) GuardedHttpServer::CloseAfterThisAnswer();
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!req.has_header("Content-Length")) return httplib::Server::HandlerResponse::Unhandled;
    const std::string length = req.get_header_value("Content-Length");
    // Digits only, so "-1" and "+5" are bad. Nineteen digits stay below 2^64, so stoull cannot
    // overflow. With a limit of 65536, "65536" passes, "65537" gets 413, and "12a" or a 20-digit
    // number gets 400.
    bool number = !length.empty() && length.size() <= 19 &&
                  length.find_first_not_of("0123456789") == std::string::npos;
    if (number && std::stoull(length) <= maxBody) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    res.status = number ? 413 : 400;
    res.set_header("Connection", "close");
    res.set_content(number
                        ? "request body too large (at most " + std::to_string(maxBody) + " bytes)\n"
                        : std::string("bad Content-Length\n"),
                    "text/plain");
    if (guarded) GuardedHttpServer::CloseAfterThisAnswer();
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.has_header("Date")) res.set_header("Date", HttpDateNow());
  });
  // Captures this, which stays valid because HttpServer can be neither copied nor moved.
  auto serve = [this](const httplib::Request& req, httplib::Response& res) {
    HttpRequestInfo info;
    info.method = req.method;
    info.path = req.path;
    info.remoteAddress = req.remote_addr;
    info.headers.assign(req.headers.begin(), req.headers.end());
    info.query.assign(req.params.begin(), req.params.end());
    info.body = req.body;
    HttpReply reply;
    try {
      reply = impl->handler(info);
    } catch (const std::exception& e) {
      // The exception's text goes to the client as part of the 500 answer.
      reply = {500, {}, std::string("internal error: ") + e.what() + "\n", "text/plain"};
    }
    res.status = reply.status;
    // set_header adds rather than replaces, so a name the handler repeats is sent each time.
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType.c_str());
  };
  server.Get(".*", serve);
  server.Post(".*", serve);
  server.Put(".*", serve);
  server.Delete(".*", serve);
}

HttpServer::~HttpServer() {
  Stop();
  // Destroying a std::thread that is still joinable would end the program.
  if (impl->thread.joinable()) impl->thread.join();
}

bool HttpServer::Bind(const std::string& host, int port, std::string& error) {
  if (port < 0 || port > 65535) {
    error = "port " + std::to_string(port) + " is out of range";
    return false;
  }
  if (!impl->server->is_valid()) {
    error = "cannot use the TLS certificate and key (missing, unreadable or not a matching pair)";
    return false;
  }
  if (port == 0) {
    int bound = impl->server->bind_to_any_port(host);
    if (bound <= 0) {
      error = "cannot listen on " + host + " (no free port, or a bad address)";
      return false;
    }
    impl->port = bound;
  } else {
    if (!impl->server->bind_to_port(host, port)) {
      error = "cannot listen on " + host + ":" + std::to_string(port) +
              " (address in use, not permitted, or a bad address)";
      return false;
    }
    impl->port = port;
  }
  // The cast yields null for a TLS server, whose backlog stays the library's. This comes after
  // binding because the listening socket must exist.
  if (auto* guarded = dynamic_cast<GuardedHttpServer*>(impl->server.get())) {
    guarded->WidenBacklog(impl->limits.backlog);
  }
  return true;
}

int HttpServer::Port() const { return impl->port; }

// Blocks the caller. The destructor does not wait for this thread, so Serve must have returned
// before the object is destroyed.
bool HttpServer::Serve() { return impl->server->listen_after_bind(); }

// Must not be called again once it has made its thread: assigning over a std::thread not yet
// joined ends the program. A failed Bind makes none, so another port can be tried.
bool HttpServer::Start(const std::string& host, int port, std::string& error) {
  if (!Bind(host, port, error)) return false;
  impl->thread = std::thread([this] { impl->server->listen_after_bind(); });
  // The library offers no ready signal: wait until its accept loop runs.
  for (int i = 0; i < 2000 && !impl->server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Reached after at most 2000 waits of 1 ms; on failure the thread is left for the destructor to
  // join.
  if (!impl->server->is_running()) {
    error = "the server on port " + std::to_string(impl->port) + " did not start";
    return false;
  }
  return true;
}

void HttpServer::Stop() {
  // stop() is a no-op until the accept loop has begun, so give a just-started thread time.
  if (impl->thread.joinable()) {
    for (int i = 0; i < 2000 && !impl->server->is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  impl->server->stop();
}

bool HttpServer::IsRunning() const { return impl->server->is_running(); }

}  // namespace bw::engine
