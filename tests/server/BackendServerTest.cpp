#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/server/BackendServer.h"
#include "core/HttpDate.h"

namespace bw {
namespace {

TEST(BackendServerArgs, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string host;
    int port;
  };
  const Case cases[] = {
      {{}, "127.0.0.1", 47730},
      {{"--port", "8080"}, "127.0.0.1", 8080},
      {{"--port=0"}, "127.0.0.1", 0},
      {{"--host", "::1", "--port", "65535"}, "::1", 65535},
      {{"--host=0.0.0.0"}, "0.0.0.0", 47730},
  };
  for (const auto& c : cases) {
    auto r = ParseBackendServerArgs(c.args);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->host, c.host);
    EXPECT_EQ(r.options->port, c.port);
  }
  EXPECT_TRUE(ParseBackendServerArgs({"--help"}).help);
  EXPECT_TRUE(ParseBackendServerArgs({"--port", "1", "-h"}).help);
  auto paths = ParseBackendServerArgs(
      {"--data-dir", "/srv/bw", "--tls-cert=/etc/c.pem", "--tls-key", "/etc/k.pem"});
  ASSERT_TRUE(paths.options) << paths.error;
  EXPECT_EQ(paths.options->dataDir, "/srv/bw");
  EXPECT_EQ(paths.options->tlsCert, "/etc/c.pem");
  EXPECT_EQ(paths.options->tlsKey, "/etc/k.pem");
  auto pg = ParseBackendServerArgs({"--database=postgresql://bw@db.example:5432/games"});
  ASSERT_TRUE(pg.options) << pg.error;
  EXPECT_EQ(pg.options->database, "postgresql://bw@db.example:5432/games");
}

TEST(BackendServerArgs, BadCommandLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--port"}, "needs a value"},
      {{"--port", "-1"}, "--port"},
      {{"--port", "65536"}, "--port"},
      {{"--port", "99999999999999"}, "--port"},
      {{"--port", "80x"}, "--port"},
      {{"--port="}, "--port"},
      {{"--host", ""}, "--host"},
      {{"--verbose"}, "unknown argument '--verbose'"},
      {{"47730"}, "unknown argument"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--database", "/var/lib/games.sqlite"}, "postgresql://"},
      {{"--database"}, "needs a value"},
      {{"--tls-cert", "c.pem"}, "go together"},
      {{"--tls-key=k.pem"}, "go together"},
  };
  for (const auto& c : cases) {
    auto r = ParseBackendServerArgs(c.args);
    EXPECT_FALSE(r.options);
    EXPECT_FALSE(r.help);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(BackendServer, StatusReplyCarriesTheTime) {
  DateTime now = *ParseHttpDate("Wed, 23 Dec 2026 07:00:00 GMT");
  auto reply = MakeStatusReply(now);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "application/json");
  ASSERT_FALSE(reply.headers.empty());
  EXPECT_EQ(reply.headers[0],
            (std::pair<std::string, std::string>{"Date", "Wed, 23 Dec 2026 07:00:00 GMT"}));
  auto body = nlohmann::json::parse(reply.body);
  EXPECT_EQ(body,
            (nlohmann::json{
                {"service", "brambleway"}, {"status", "ok"}, {"time", "2026-12-23T07:00:00Z"}}));
}

}  // namespace
}  // namespace bw
