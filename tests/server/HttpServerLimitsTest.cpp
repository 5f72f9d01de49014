// The HTTP server under clients that misbehave: every answer dated, large bodies refused before
// they are read, and normal requests still answered while slow or idle clients hold connections.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>
#include <vector>

#include "engine/net/HttpServer.h"
#include "tests/server/RawHttp.h"

namespace bw::engine {
namespace {

using namespace std::chrono_literals;
using test::RawConnection;

HttpReply Echo(const HttpRequestInfo& req) {
  if (req.path == "/missing") return {404, {}, "no such thing\n", "text/plain"};
  if (req.path == "/throws") throw std::runtime_error("boom");
  return {
      200, {}, req.method + " " + req.path + " " + std::to_string(req.body.size()), "text/plain"};
}

class HttpServerLimitsTest : public ::testing::Test {
 protected:
  void StartWith(HttpServerLimits limits) {
    server = std::make_unique<HttpServer>(Echo, limits);
    std::string error;
    ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
  }
  int Port() const { return server->Port(); }
  /// One ordinary request on a fresh connection; its answer or nothing within `timeout`.
  std::optional<test::RawAnswer> Ask(std::chrono::milliseconds timeout = 3s) {
    RawConnection c(Port());
    if (!c.Connected() || !c.Send(test::Request("GET", "/ping"))) return std::nullopt;
    return c.Read(timeout);
  }
  std::unique_ptr<HttpServer> server;
};

TEST_F(HttpServerLimitsTest, EveryAnswerHasADateHeader) {
  StartWith({});
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"ok", test::Request("GET", "/ping"), 200},
      {"post with a body", test::Request("POST", "/x", "hello"), 200},
      {"handler's 404", test::Request("GET", "/missing"), 404},
      {"handler throws", test::Request("GET", "/throws"), 500},
      {"unknown method", test::Request("BREW", "/pot"), 400},
      {"garbage request line", "NONSENSE\r\n\r\n", 400},
      {"body too large", "POST /x HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", 413},
      {"bad length", "POST /x HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400},
      {"post without a length", "POST /x HTTP/1.1\r\n\r\n", 411},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection conn(Port());
    ASSERT_TRUE(conn.Send(c.request));
    auto a = conn.Read();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, c.status);
    ASSERT_TRUE(a->headers.count("date"));
    EXPECT_EQ(a->headers["date"].size(), 29u) << a->headers["date"];
    EXPECT_EQ(a->headers["date"].substr(25), " GMT");
  }
}

TEST_F(HttpServerLimitsTest, LargeBodyIsRefusedBeforeItIsSent) {
  StartWith({});
  RawConnection c(Port());
  // Announce a gigabyte and send none of it: the answer comes at once and the connection ends.
  ASSERT_TRUE(c.Send("POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n"));
  auto a = c.Read(2s);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->status, 413);
  EXPECT_EQ(a->headers["connection"], "close");
  EXPECT_TRUE(c.ClosedWithin(2s));
  // A chunked body declares no length, and the library would gather any amount of it.
  RawConnection chunked(Port());
  std::string chunk(60000, 'a');
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  ASSERT_TRUE(
      chunked.Send("POST /upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
  ASSERT_TRUE(chunked.Send(size + chunk + "\r\n" + size + chunk + "\r\n0\r\n\r\n"));
  auto b = chunked.Read(2s);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->status, 411);
  EXPECT_TRUE(chunked.ClosedWithin(2s));
}

TEST_F(HttpServerLimitsTest, KeepAliveAnswersAreNotDelayed) {
  StartWith({});
  RawConnection c(Port());
  // Small answers on one connection: without TCP_NODELAY each waits for the client's delayed
  // acknowledgement (about 40 ms), so 40 of them would take well over a second.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(c.Send(test::Request("POST", "/k", "body")));
    auto a = c.Read();
    ASSERT_TRUE(a);
    ASSERT_EQ(a->status, 200);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(HttpServerLimitsTest, SlowClientsDoNotStopOthers) {
  HttpServerLimits limits;
  limits.requestTimeout = 1500ms;
  StartWith(limits);
  // 50 clients that start a request and never finish it.
  std::vector<RawConnection> slow;
  for (int i = 0; i < 50; ++i) {
    slow.emplace_back(Port());
    ASSERT_TRUE(slow.back().Send("POST /slow HTTP/1.1\r\nContent-Length: 100\r\n\r\nab"));
  }
  std::this_thread::sleep_for(100ms);
  auto a = Ask(3s);
  ASSERT_TRUE(a) << "no answer while slow clients held their requests";
  EXPECT_EQ(a->status, 200);
  // Each slow request is cut off once its whole-request time is spent.
  for (auto& s : slow) EXPECT_TRUE(s.ClosedWithin(5s));
}

TEST_F(HttpServerLimitsTest, IdleConnectionsDoNotStopOthers) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 7000 && files.rlim_max >= 7000) {
    files.rlim_cur = 7000;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur < 7000)
    GTEST_SKIP() << "needs 7000 open files, the limit is " << files.rlim_cur;
  HttpServerLimits limits;
  limits.workerThreads = 8;
  StartWith(limits);
  std::vector<RawConnection> idle;
  idle.reserve(3000);
  for (int i = 0; i < 3000; ++i) {
    idle.emplace_back(Port());
    ASSERT_TRUE(idle.back().Connected()) << "connection " << i;
  }
  // Some of them finish one request and stay open for the next.
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(idle[i].Send(test::Request("GET", "/once")));
    ASSERT_TRUE(idle[i].Read());
  }
  for (int i = 0; i < 5; ++i) {
    auto a = Ask(2s);
    ASSERT_TRUE(a) << "no answer while 3000 connections were open, try " << i;
    EXPECT_EQ(a->status, 200);
  }
}

TEST_F(HttpServerLimitsTest, ConnectionsBeyondTheCapAreRefused) {
  HttpServerLimits limits;
  limits.maxConnections = 20;
  StartWith(limits);
  std::vector<RawConnection> held;
  for (int i = 0; i < 20; ++i) held.emplace_back(Port());
  std::this_thread::sleep_for(200ms);
  auto refused = Ask();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  EXPECT_TRUE(refused->headers.count("date"));
  held.clear();
  std::this_thread::sleep_for(200ms);
  auto a = Ask();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->status, 200);
}

TEST_F(HttpServerLimitsTest, IdleConnectionIsClosedAfterItsTime) {
  HttpServerLimits limits;
  limits.firstByteTimeout = 300ms;
  limits.keepAliveTimeout = 300ms;
  StartWith(limits);
  RawConnection quiet(Port());
  EXPECT_TRUE(quiet.ClosedWithin(3s));
  RawConnection used(Port());
  ASSERT_TRUE(used.Send(test::Request("GET", "/a")));
  ASSERT_TRUE(used.Read());
  EXPECT_TRUE(used.ClosedWithin(3s));
}

TEST_F(HttpServerLimitsTest, PipelinedRequestsAreAllAnswered) {
  StartWith({});
  RawConnection c(Port());
  ASSERT_TRUE(c.Send(test::Request("GET", "/1") + test::Request("POST", "/2", "xyz") +
                     test::Request("GET", "/3")));
  for (const char* expected : {"GET /1 0", "POST /2 3", "GET /3 0"}) {
    auto a = c.Read();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->body, expected);
  }
}

}  // namespace
}  // namespace bw::engine
