/*
 * Checks URL parsing, header lookup, and the HTTP client and server against each other over
 * loopback. Most client tests talk to the project's own server with a small handler. Failures that
 * such a server cannot produce come from raw sockets: a port that refuses connections and a header
 * that never ends. Elapsed times are checked as well, since a late error would still break the
 * promise of a deadline or a cancel.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpServer.h"

namespace bw::engine {
namespace {

using namespace std::chrono_literals;

TEST(ParseUrl, GoodAddresses) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
  };
  // Scheme and host come out in lower case, a missing port becomes 80 or 443 by scheme, and the
  // fragment is dropped. The target always begins with a slash here, so "?q" becomes "/?q". An
  // IPv6 host keeps its brackets.
  const Case cases[] = {
      {"http://127.0.0.1:47730/", "http", "127.0.0.1", 47730, "/"},
      {"http://127.0.0.1:47730", "http", "127.0.0.1", 47730, "/"},
      {"HTTP://Example.COM/a/b?x=1#frag", "http", "example.com", 80, "/a/b?x=1"},
      {"https://example.com", "https", "example.com", 443, "/"},
      {"http://[::1]:8080/time", "http", "[::1]", 8080, "/time"},
      {"http://host?q", "http", "host", 80, "/?q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = ParseUrl(c.text);
    // An ASSERT, since the checks below dereference the result.
    ASSERT_TRUE(r.url) << r.error;
    EXPECT_EQ(r.url->scheme, c.scheme);
    EXPECT_EQ(r.url->host, c.host);
    EXPECT_EQ(r.url->port, c.port);
    EXPECT_EQ(r.url->target, c.target);
  }
}

TEST(ParseUrl, BadAddressesAreErrors) {
  // Ports must be whole numbers from 1 to 65535, so 0, 65536, "12a" and an empty port all fail.
  // User names, spaces, control characters and non-ASCII hosts are refused too.
  const char* cases[] = {
      "",
      "127.0.0.1:47730",
      "ftp://host/",
      "http://",
      "http:///path",
      "http://:80/",
      "http://host:/",
      "http://host:0/",
      "http://host:65536/",
      "http://host:99999999999/",
      "http://host:12a/",
      "http://user:pw@host/",
      "http://ho st/",
      "http://[::1/",
      "http://[zz]/",
      "http://[::1]x/",
      "http://host\n/",
      "http://호스트/",
      "http://a;b/",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto r = ParseUrl(text);
    EXPECT_FALSE(r.url);
    EXPECT_NE(r.error.find("bad address"), std::string::npos) << r.error;
  }
}

TEST(HttpHeaders, LookupIgnoresCase) {
  HttpHeaders h{{{"Date", "x"}, {"content-type", "y"}, {"DATE", "second"}}};
  // Of several headers with the same name the first one is returned, so "second" is not seen.
  EXPECT_EQ(h.Find("date"), "x");
  EXPECT_EQ(h.Find("Content-Type"), "y");
  // The whole name has to match; a prefix is not enough.
  EXPECT_EQ(h.Find("dat"), std::nullopt);
}

/// A loopback server on a free port with a given handler.
struct TestServer {
  explicit TestServer(HttpHandler handler) : server(std::move(handler)) {
    std::string error;
    // Port 0 lets the system pick a free port, which Url reads back through Port.
    ok = server.Start("127.0.0.1", 0, error);
    // An EXPECT, because the fatal ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(ok) << error;
  }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
  }
  HttpServer server;
  bool ok = false;
};

TEST(HttpClient, ReturnsStatusHeadersAndBody) {
  TestServer ok([](const HttpRequestInfo& req) {
    return HttpReply{200, {{"X-Answer", "42"}}, "path=" + req.path, "text/plain"};
  });
  TestServer failing([](const HttpRequestInfo&) {
    return HttpReply{500, {}, "boom", "text/plain"};
  });
  HttpClient client;

  auto good = client.Get(ok.Url("/where?x=1"), 2s);
  ASSERT_TRUE(good.Ok()) << good.error;
  EXPECT_EQ(good.response->status, 200);
  EXPECT_EQ(good.response->headers.Find("x-answer"), "42");
  // The handler's path comes without the query, so "/where?x=1" is answered with "/where".
  EXPECT_EQ(good.response->body, "path=/where");

  // An error status is still an answer, not a transport error.
  auto bad = client.Get(failing.Url(), 2s);
  ASSERT_TRUE(bad.Ok()) << bad.error;
  EXPECT_EQ(bad.response->status, 500);
  EXPECT_EQ(bad.response->body, "boom");
}

TEST(HttpClient, TransportErrors) {
  HttpClient client;
  // A bound socket that never listens: connections to it are refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is zero, so bind picks a free one and getsockname below reads which.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  auto refused = client.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 2s);
  // The socket is closed only after the request. Closing it earlier would free the port, and
  // another process could start to listen on it.
  close(fd);
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.error.empty());

  auto badUrl = client.Get("not a url", 2s);
  EXPECT_FALSE(badUrl.Ok());
  EXPECT_NE(badUrl.error.find("bad address"), std::string::npos);

  TestServer slow([](const HttpRequestInfo&) {
    std::this_thread::sleep_for(700ms);
    return HttpReply{};
  });
  auto start = std::chrono::steady_clock::now();
  auto timedOut = client.Get(slow.Url(), 150ms);
  EXPECT_FALSE(timedOut.Ok());
  // The limit of 600 ms is below the handler's 700 ms, so it shows that the client gave up on its
  // own and did not wait for the reply.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 600ms);

  TestServer huge([](const HttpRequestInfo&) {
    // One byte more than the limit is the smallest body that has to be refused.
    return HttpReply{200, {}, std::string(HttpClient::Max_Body_Bytes + 1, 'x'), "text/plain"};
  });
  auto tooLarge = client.Get(huge.Url(), 2s);
  EXPECT_FALSE(tooLarge.Ok());
  EXPECT_NE(tooLarge.error.find("1 MiB"), std::string::npos) << tooLarge.error;
}

/// A loopback server that answers every connection with a header that never ends, one
/// byte every 20 ms, until the client goes away.
class TricklingServer {
 public:
  TricklingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(listener_, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The thread starts last, when the socket is listening and the port is known. It accepts a
    // single connection, serves it and ends.
    thread_ = std::thread([this] {
      const int conn = accept(listener_, nullptr, nullptr);
      if (conn < 0) return;
      const std::string head = "HTTP/1.1 200 OK\r\nX-Slow: ";
      // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE and end the
      // test process. With it, send returns -1 and the loop stops.
      bool open = send(conn, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      for (int i = 0; open && !stop_ && i < 1500; ++i) {  // gives up after 30 s
        std::this_thread::sleep_for(20ms);
        open = send(conn, "x", 1, MSG_NOSIGNAL) > 0;
      }
      close(conn);
    });
  }
  // The order matters: the flag ends the sending loop, shutdown wakes a thread still blocked in
  // accept, and join waits for it. The socket is closed last, so its number cannot be reused while
  // the thread may still need it.
  ~TricklingServer() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it while the thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A byte arrives about every 20 ms, so a timeout that restarts with each read would never fire.
// Only a deadline for the whole request can end this one.
TEST(HttpClient, ASlowAnswerEndsAtTheDeadline) {
  TricklingServer slow;
  HttpClient client;
  const auto start = std::chrono::steady_clock::now();
  auto r = client.Get(slow.Url(), 300ms);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("longer than 300 ms"), std::string::npos) << r.error;
  EXPECT_LT(took, 2s);
}

TEST(HttpClient, CancelEndsARequestInProgressAndRefusesLaterOnes) {
  TricklingServer slow;
  HttpClient client;
  HttpResult r;
  const auto start = std::chrono::steady_clock::now();
  // The 60 s limit is far above the 3 s checked below, so only Cancel can explain an early end.
  // The result is read after join, when the thread no longer writes to it.
  std::thread request([&] { r = client.Get(slow.Url(), 60s); });
  // Gives the request time to connect and start reading, so that Cancel meets it in progress.
  std::this_thread::sleep_for(200ms);
  client.Cancel();
  request.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("abandoned"), std::string::npos) << r.error;
  // Cancel is lasting: a new request on the same client fails with the same error.
  EXPECT_NE(client.Get(slow.Url(), 60s).error.find("abandoned"), std::string::npos);
}

TEST(HttpServer, BindErrorsAreReported) {
  HttpServer first([](const HttpRequestInfo&) { return HttpReply{}; });
  std::string error;
  ASSERT_TRUE(first.Bind("127.0.0.1", 0, error)) << error;
  HttpServer second([](const HttpRequestInfo&) { return HttpReply{}; });
  // The first server holds the port from Bind alone, without being started, so a second Bind on it
  // must fail.
  EXPECT_FALSE(second.Bind("127.0.0.1", first.Port(), error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos);
  // 70000 does not fit the 16-bit port range and must be refused, not cut down to another port.
  EXPECT_FALSE(second.Bind("127.0.0.1", 70000, error));
  // Names under .invalid are reserved and never resolve.
  EXPECT_FALSE(second.Bind("not-an-address.invalid", 0, error));
}

}  // namespace
}  // namespace bw::engine
