/*
 * Checks how a server time is fetched over HTTP and how each kind of answer is classified. One
 * test goes through a real client to small loopback servers: a healthy one, a failing one, one
 * that sends no date and a port that refuses connections. Another feeds canned results through a
 * fake client, which covers header spelling, bad dates and transport errors without a network. A
 * last one checks the device's own UTC clock. The helper servers take free ports from the system
 * and give out their address through Url(), so tests can run side by side.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "app/server/BackendServer.h"
#include "core/HttpDate.h"
#include "core/ServerClock.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpServer.h"

namespace bw {
namespace {

using namespace std::chrono_literals;

/// A loopback server on a free port.
class LoopbackServer {
 public:
  // Port 0 lets the system choose, so Url() must ask the started server for the real number.
  explicit LoopbackServer(engine::HttpHandler handler) : server_(std::move(handler)) {
    std::string error;
    EXPECT_TRUE(server_.Start("127.0.0.1", 0, error)) << error;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.Port()) + "/"; }

 private:
  engine::HttpServer server_;
};

/// A loopback server that answers one request with fixed bytes (our HttpServer always adds a
/// Date header, so an answer without one has to be written by hand).
class FixedAnswerServer {
 public:
  explicit FixedAnswerServer(std::string answer) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still zero, so bind picks a free one and getsockname below reads back
    // which.
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The thread serves a single connection and ends; a second client would connect to the backlog
    // and get no answer.
    thread_ = std::thread([this, answer = std::move(answer)] {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // The request head is read to its end before answering: closing a socket with unread input
      // can reset the connection and lose the answer on its way to the client.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(c);
    });
  }
  ~FixedAnswerServer() {
    // Wakes the thread if it is still blocked in accept because no client came; otherwise join()
    // would hang. The descriptor is closed only after the join, so the thread cannot touch a
    // number that has been reused.
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
  std::thread thread_;
};

/// A loopback port nobody listens on, held for the lifetime of the object.
class ClosedPort {
 public:
  // The socket is bound but never put in the listening state, so connecting is refused, while the
  // binding stops the system from giving the port to someone else.
  ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

// A whole second, since HTTP dates carry no fractions: the value survives being formatted into a
// header and parsed again, and can be compared for equality.
const DateTime Fixed_Now = *ParseHttpDate("Wed, 23 Dec 2026 07:00:00 GMT");

TEST(FetchServerTime, AgainstLoopbackServers) {
  LoopbackServer backend(StatusHandler([] { return Fixed_Now; }));
  // Sends a valid Date with its 500, so the check below shows that the status alone rules the time
  // out.
  LoopbackServer failing([](const engine::HttpRequestInfo&) {
    return engine::HttpReply{500, {{"Date", FormatHttpDate(Fixed_Now)}}, "down", "text/plain"};
  });
  FixedAnswerServer noDate("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  ClosedPort nobody;
  engine::HttpClient client;

  auto good = FetchServerTime(client, backend.Url(), 2s);
  EXPECT_EQ(good.outcome, ServerTimeOutcome::Ok) << good.message;
  EXPECT_EQ(good.time, Fixed_Now);
  EXPECT_EQ(good.status, 200);

  auto error = FetchServerTime(client, failing.Url(), 2s);
  EXPECT_EQ(error.outcome, ServerTimeOutcome::HttpError);
  EXPECT_EQ(error.status, 500);
  EXPECT_FALSE(error.time);  // a date on an error answer is not trusted

  // This is the one request noDate can answer, so a further fetch needs a new FixedAnswerServer.
  auto missing = FetchServerTime(client, noDate.Url(), 2s);
  EXPECT_EQ(missing.outcome, ServerTimeOutcome::HttpError);
  EXPECT_NE(missing.message.find("no date header"), std::string::npos) << missing.message;

  auto refused = FetchServerTime(client, nobody.Url(), 2s);
  EXPECT_EQ(refused.outcome, ServerTimeOutcome::NetworkError);
  EXPECT_FALSE(refused.time);
}

/// Answers every request with a canned result.
class FakeHttpClient : public engine::IHttpClient {
 public:
  explicit FakeHttpClient(engine::HttpResult result) : result_(std::move(result)) {}
  // Ignores the timeout and records the address, so the test can see that the URL was passed on
  // unchanged.
  engine::HttpResult Get(const std::string& url, std::chrono::milliseconds) override {
    lastUrl = url;
    return result_;
  }
  std::string lastUrl;

 private:
  engine::HttpResult result_;
};

TEST(FetchServerTime, ClassifiesAnswers) {
  auto answer = [](int status, std::vector<std::pair<std::string, std::string>> headers) {
    // A response with an empty error text means the exchange worked; the transport case below is
    // the reverse, no response and an error text.
    return engine::HttpResult{engine::HttpResponse{status, {std::move(headers)}, ""}, ""};
  };
  const std::string date = "Wed, 23 Dec 2026 07:00:00 GMT";
  struct Case {
    const char* name;
    engine::HttpResult result;
    ServerTimeOutcome outcome;
  };
  const Case cases[] = {
      {"ok", answer(200, {{"Date", date}}), ServerTimeOutcome::Ok},
      {"lower-case header name", answer(200, {{"date", date}}), ServerTimeOutcome::Ok},
      {"redirect still carries a date", answer(302, {{"DATE", date}}), ServerTimeOutcome::Ok},
      {"not found", answer(404, {{"Date", date}}), ServerTimeOutcome::HttpError},
      {"server error", answer(503, {}), ServerTimeOutcome::HttpError},
      {"no date", answer(200, {{"Server", "x"}}), ServerTimeOutcome::HttpError},
      {"empty date", answer(200, {{"Date", ""}}), ServerTimeOutcome::HttpError},
      {"garbage date", answer(200, {{"Date", "soon"}}), ServerTimeOutcome::HttpError},
      {"transport error", engine::HttpResult{std::nullopt, "refused"},
       ServerTimeOutcome::NetworkError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHttpClient fake(c.result);
    auto r = FetchServerTime(fake, "http://127.0.0.1:47730/", 1s);
    EXPECT_EQ(r.outcome, c.outcome) << r.message;
    // A time is present exactly when the outcome is Ok, so callers never get one beside an error.
    EXPECT_EQ(r.time.has_value(), c.outcome == ServerTimeOutcome::Ok);
    // Holds for the Ok case too: every outcome comes with a message.
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(fake.lastUrl, "http://127.0.0.1:47730/");
  }
}

TEST(DeviceUtcNow, IsUtcAndRecent) {
  DateTime now = DeviceUtcNow();
  EXPECT_EQ(now.kind, DateTimeKind::Utc);
  // Only a fixed lower bound, so the test fails on a machine whose clock is set before it.
  EXPECT_GT(now.ToUnixSeconds(), 1'700'000'000);
}

}  // namespace
}  // namespace bw
