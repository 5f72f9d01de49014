#include "engine/net/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace bw::engine {

struct HttpServer::Impl {
  httplib::Server server;
  HttpHandler handler;
  int port = 0;
  std::thread thread;
};

HttpServer::HttpServer(HttpHandler handler) : impl(std::make_unique<Impl>()) {
  impl->handler = std::move(handler);
  // The library's default adds SO_REUSEPORT, which would let a second server share the port
  // without an error. Reusing a port left in TIME_WAIT is all we want.
  impl->server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  impl->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    HttpRequestInfo info{req.method, req.path, req.remote_addr};
    HttpReply reply;
    try {
      reply = impl->handler(info);
    } catch (const std::exception& e) {
      reply = {500, {}, std::string("internal error: ") + e.what() + "\n", "text/plain"};
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType.c_str());
  });
}

HttpServer::~HttpServer() {
  Stop();
  if (impl->thread.joinable()) impl->thread.join();
}

bool HttpServer::Bind(const std::string& host, int port, std::string& error) {
  if (port < 0 || port > 65535) {
    error = "port " + std::to_string(port) + " is out of range";
    return false;
  }
  if (port == 0) {
    int bound = impl->server.bind_to_any_port(host);
    if (bound <= 0) {
      error = "cannot listen on " + host + " (no free port, or a bad address)";
      return false;
    }
    impl->port = bound;
  } else {
    if (!impl->server.bind_to_port(host, port)) {
      error = "cannot listen on " + host + ":" + std::to_string(port) +
              " (address in use, not permitted, or a bad address)";
      return false;
    }
    impl->port = port;
  }
  return true;
}

int HttpServer::Port() const { return impl->port; }

bool HttpServer::Serve() { return impl->server.listen_after_bind(); }

bool HttpServer::Start(const std::string& host, int port, std::string& error) {
  if (!Bind(host, port, error)) return false;
  impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
  // The library offers no ready signal: wait until its accept loop runs.
  for (int i = 0; i < 2000 && !impl->server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!impl->server.is_running()) {
    error = "the server on port " + std::to_string(impl->port) + " did not start";
    return false;
  }
  return true;
}

void HttpServer::Stop() {
  // stop() is a no-op until the accept loop has begun, so give a just-started thread time.
  if (impl->thread.joinable()) {
    for (int i = 0; i < 2000 && !impl->server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  impl->server.stop();
}

bool HttpServer::IsRunning() const { return impl->server.is_running(); }

}  // namespace bw::engine
