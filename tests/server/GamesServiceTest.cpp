// The games service's API on each store (a real SQLite file; a PostgreSQL schema when
// BW_TEST_POSTGRES names a test database): accounts and tokens, who may touch which slot, the
// slot's conflict rule and checks, leaderboards and achievements.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "app/server/service/GamesService.h"
#include "app/server/service/PostgresGamesStore.h"
#include "app/server/service/SqliteGamesStore.h"
#include "app/server/service/Tokens.h"
#include "save/RecordCodecs.h"
#include "tests/server/PostgresTestDatabase.h"
#include "tests/support/RichRecords.h"
#include "tests/support/TempDir.h"

namespace bw::games {
namespace {

using Json = nlohmann::json;
using engine::HttpReply;
using engine::HttpRequestInfo;

constexpr const char* Slot_Name = "Brambleway-VELDRIM";

std::string GoodBlob(int level = 1) {
  CloudRecordList list;
  auto info = std::make_shared<UserInfoDataBase>(test::RichInfo());
  info->level = level;
  list.Add(info);
  list.Add(std::make_shared<UserBattleDataBase>(test::RichBattle()));
  list.Add(std::make_shared<VersionChecker>());
  return SaveCloudBlob(list);
}

struct Account {
  std::string id;
  std::string token;
  std::string name;
};

/// The same tests on each kind of store.
class GamesServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      if (test::PostgresTestDatabase::BaseUrl().empty()) {
        GTEST_SKIP() << "BW_TEST_POSTGRES is not set (scripts/test starts a test database)";
      }
      pg = std::make_unique<test::PostgresTestDatabase>();
      ASSERT_TRUE(pg->Ok()) << "cannot make a schema in " << test::PostgresTestDatabase::BaseUrl();
    }
    Open();
  }
  void Open(GamesServiceLimits limits = {}) {
    service.reset();
    store.reset();
    if (pg) {
      store = std::make_shared<PostgresGamesStore>(pg->Url());
    } else {
      store = std::make_shared<SqliteGamesStore>((dir / "games.sqlite").string());
    }
    service = std::make_unique<GamesService>(
        store, [this] { return now; }, limits);
  }
  HttpReply Call(const std::string& method, const std::string& path, const std::string& body = "",
                 const std::string& token = "",
                 std::vector<std::pair<std::string, std::string>> query = {}) {
    HttpRequestInfo r;
    r.method = method;
    r.path = path;
    r.remoteAddress = "127.0.0.1";
    r.body = body;
    r.query = std::move(query);
    if (!token.empty()) r.headers.emplace_back("authorization", "Bearer " + token);
    HttpReply reply = service->Handle(r);
    bool dated = false;
    for (const auto& [name, value] : reply.headers) dated = dated || name == "Date";
    EXPECT_TRUE(dated) << method << " " << path << " has no Date header";
    if (reply.status >= 400) {
      auto j = Json::parse(reply.body, nullptr, false);
      EXPECT_TRUE(j.is_object() && j["error"].is_string()) << reply.body;
      EXPECT_EQ(reply.body.find('\n'), reply.body.size() - 1) << "not one line: " << reply.body;
    }
    return reply;
  }
  static Json Body(const HttpReply& r) { return Json::parse(r.body); }
  Account NewAccount(const std::string& name = "") {
    auto r = Call("POST", "/v1/accounts", name.empty() ? "" : Json{{"displayName", name}}.dump());
    EXPECT_EQ(r.status, 201) << r.body;
    auto j = Body(r);
    return {j["playerId"], j["token"], j["displayName"]};
  }
  HttpReply PutSlot(const Account& a, int64_t played, const std::string& data,
                    int64_t baseVersion = -1) {
    Json body = {{"description", "Saved game at noon"}, {"playedTimeMs", played}, {"data", data}};
    if (baseVersion >= 0) body["baseVersion"] = baseVersion;
    return Call("PUT", "/v1/players/" + a.id + "/slots/" + Slot_Name, body.dump(), a.token);
  }
  HttpReply GetSlot(const Account& a) {
    return Call("GET", "/v1/players/" + a.id + "/slots/" + Slot_Name, "", a.token);
  }
  HttpReply Post(const Account& a, const std::string& board, int64_t score) {
    return Call("POST", "/v1/leaderboards/" + board + "/scores", Json{{"score", score}}.dump(),
                a.token);
  }

  test::TempDir dir;
  std::unique_ptr<test::PostgresTestDatabase> pg;
  DateTime now = DateTime::FromUnixSeconds(1'798'000'000);
  std::shared_ptr<IGamesStore> store;
  std::unique_ptr<GamesService> service;
};

TEST(Tokens, AreLongRandomAndStoredOnlyAsAHash) {
  std::string a = NewToken(), b = NewToken();
  EXPECT_NE(a, b);
  EXPECT_TRUE(LooksLikeToken(a));
  EXPECT_EQ(a.size(), 43u);  // 256 bits
  EXPECT_EQ(TokenHash(a).size(), 64u);
  EXPECT_NE(TokenHash(a).find_first_not_of("0123456789abcdef"), 0u);
  EXPECT_EQ(TokenHash(a), TokenHash(a));
  EXPECT_NE(TokenHash(a), TokenHash(b));
  // The well-known digest of "abc".
  EXPECT_EQ(TokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_P(GamesServiceTest, CreateAccountThenSignIn) {
  Account named = NewAccount("마법사 Ann");
  EXPECT_EQ(named.name, "마법사 Ann");
  EXPECT_EQ(named.id.size(), 21u);
  Account unnamed = NewAccount();
  EXPECT_NE(unnamed.id, named.id);
  EXPECT_FALSE(unnamed.name.empty());
  auto r = Call("POST", "/v1/session", "", named.token);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(Body(r)["playerId"], named.id);
  EXPECT_EQ(Body(r)["displayName"], "마법사 Ann");
  // The file never holds the token itself.
  Open();
  EXPECT_FALSE(store->PlayerByTokenHash(named.token));
  EXPECT_TRUE(store->PlayerByTokenHash(TokenHash(named.token)));
  EXPECT_EQ(Call("POST", "/v1/session", "", named.token).status, 200) << "kept across a restart";
}

TEST_P(GamesServiceTest, BadAccountRequestsAre400) {
  const char* bodies[] = {
      "{",
      "[1]",
      R"({"displayName": 5})",
      R"({"displayName": ""})",
      R"({"displayName": "123456789012345678901234567890123"})",
      R"({"displayName": "a\nb"})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Call("POST", "/v1/accounts", body).status, 400);
  }
}

TEST_P(GamesServiceTest, MissingOrWrongTokenIs401) {
  Account a = NewAccount();
  std::string other = NewToken();
  const std::string slot = "/v1/players/" + a.id + "/slots/" + Slot_Name;
  struct Case {
    const char* name;
    std::string method, path, token;
  };
  const Case cases[] = {
      {"sign in without a token", "POST", "/v1/session", ""},
      {"sign in with an unknown token", "POST", "/v1/session", other},
      {"sign in with a malformed token", "POST", "/v1/session", "abc"},
      {"token one character off", "POST", "/v1/session",
       a.token.substr(0, 42) + (a.token[42] == 'A' ? "B" : "A")},
      {"read the slot without a token", "GET", slot, ""},
      {"write the slot with an unknown token", "PUT", slot, other},
      {"post a score without a token", "POST",
       std::string("/v1/leaderboards/") + Board_Highest_Portal_Stage + "/scores", ""},
      {"achievements without a token", "GET", "/v1/players/" + a.id + "/achievements", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.method, c.path, R"({"score":1})", c.token).status, 401);
  }
}

TEST_P(GamesServiceTest, AnotherPlayersThingsAre403) {
  Account owner = NewAccount("owner"), intruder = NewAccount("intruder");
  ASSERT_EQ(PutSlot(owner, 1000, GoodBlob(5)).status, 200);
  const std::string slot = "/v1/players/" + owner.id + "/slots/" + Slot_Name;
  Json write = {{"description", "mine now"}, {"playedTimeMs", 99999999}, {"data", GoodBlob(1)}};
  EXPECT_EQ(Call("GET", slot, "", intruder.token).status, 403);
  EXPECT_EQ(Call("PUT", slot, write.dump(), intruder.token).status, 403);
  EXPECT_EQ(Call("GET", "/v1/players/" + owner.id + "/achievements", "", intruder.token).status,
            403);
  EXPECT_EQ(
      Call("GET",
           std::string("/v1/leaderboards/") + Board_Total_Magic_Power + "/players/" + owner.id, "",
           intruder.token)
          .status,
      403);
  auto kept = GetSlot(owner);
  ASSERT_EQ(kept.status, 200);
  EXPECT_TRUE(Body(kept)["data"] == GoodBlob(5)) << "the owner's slot changed";
  EXPECT_EQ(Body(kept)["playedTimeMs"], 1000);
}

TEST_P(GamesServiceTest, SlotRoundTripsItsBytesAndMetadata) {
  Account a = NewAccount();
  EXPECT_EQ(GetSlot(a).status, 404);
  const std::string blob = GoodBlob(42);
  auto w = PutSlot(a, 123456, blob);
  ASSERT_EQ(w.status, 200) << w.body;
  EXPECT_EQ(Body(w)["kept"], "yours");
  EXPECT_EQ(Body(w)["version"], 1);
  auto r = GetSlot(a);
  ASSERT_EQ(r.status, 200);
  auto j = Body(r);
  EXPECT_TRUE(j["data"] == blob) << "the slot's text changed";
  EXPECT_EQ(j["playedTimeMs"], 123456);
  EXPECT_EQ(j["description"], "Saved game at noon");
  EXPECT_EQ(j["modified"], "2026-12-23T04:26:40Z");
  auto loaded = LoadCloudBlob(j["data"].get<std::string>());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(std::dynamic_pointer_cast<UserInfoDataBase>((*loaded)[0])->level, 42);
}

TEST_P(GamesServiceTest, ConflictingWritesKeepTheLongestPlayedCopy) {
  struct Case {
    const char* name;
    int64_t storedPlayed;
    int64_t newPlayed;
    int64_t baseVersion;  ///< -1: none sent (opened while empty)
    bool keptNew;
  };
  // The slot holds version 1 when the second write comes.
  const Case cases[] = {
      {"opened at the current version: replaces even a longer copy", 5000, 10, 1, true},
      {"stale opening, new copy played longer", 5000, 6000, 0, true},
      {"stale opening, stored copy played longer", 5000, 4000, 0, false},
      {"no version sent, stored copy played longer", 5000, 4999, -1, false},
      {"stale opening, equal played time: the newer write", 5000, 5000, 0, true},
      {"opened at a version that never was, stored longer", 5000, 1, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Account a = NewAccount();
    ASSERT_EQ(PutSlot(a, c.storedPlayed, GoodBlob(1)).status, 200);
    auto w = PutSlot(a, c.newPlayed, GoodBlob(2), c.baseVersion);
    ASSERT_EQ(w.status, 200) << w.body;
    EXPECT_EQ(Body(w)["kept"], c.keptNew ? "yours" : "stored");
    auto j = Body(GetSlot(a));
    EXPECT_EQ(j["playedTimeMs"], c.keptNew ? c.newPlayed : c.storedPlayed);
    EXPECT_TRUE(j["data"] == GoodBlob(c.keptNew ? 2 : 1)) << "the slot holds the other copy";
    EXPECT_EQ(j["version"], c.keptNew ? 2 : 1);
  }
}

TEST_P(GamesServiceTest, BadSlotsAreRefusedAndTheStoredOneKept) {
  GamesServiceLimits limits;
  limits.maxSlotBytes = GoodBlob().size() + 1000;
  Open(limits);
  Account a = NewAccount();
  ASSERT_EQ(PutSlot(a, 10, GoodBlob(3)).status, 200);
  const std::string good = GoodBlob(4);
  CloudRecordList two;
  two.Add(std::make_shared<UserInfoDataBase>());
  two.Add(std::make_shared<UserBattleDataBase>());
  CloudRecordList swapped;
  swapped.Add(std::make_shared<UserBattleDataBase>());
  swapped.Add(std::make_shared<UserInfoDataBase>());
  swapped.Add(std::make_shared<VersionChecker>());
  std::string truncated = good.substr(0, good.size() / 2);
  std::string flipped = good;
  flipped[1] = 'B';  // the first record's kind
  auto body = [](const Json& j) { return j.dump(); };
  Json base = {{"description", "d"}, {"playedTimeMs", 99999}, {"data", good}};
  struct Case {
    const char* name;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {"not Base64", body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", "%%%"}}), 400},
      {"Base64 of nothing in particular",
       body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", "aGVsbG8gd29ybGQ="}}), 400},
      {"cut in half", body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", truncated}}),
       400},
      {"one character changed",
       body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", flipped}}), 400},
      {"two records",
       body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", SaveCloudBlob(two)}}), 400},
      {"records out of order",
       body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", SaveCloudBlob(swapped)}}),
       400},
      {"too large",
       body({{"description", "d"},
             {"playedTimeMs", 99999},
             {"data", good + std::string(2000, 'A')}}),
       413},
      {"no data", body({{"description", "d"}, {"playedTimeMs", 99999}}), 400},
      {"data not a string", body({{"description", "d"}, {"playedTimeMs", 99999}, {"data", 5}}),
       400},
      {"no description", body({{"playedTimeMs", 99999}, {"data", good}}), 400},
      {"long description",
       body({{"description", std::string(300, 'x')}, {"playedTimeMs", 99999}, {"data", good}}),
       400},
      {"negative played time", body({{"description", "d"}, {"playedTimeMs", -1}, {"data", good}}),
       400},
      {"fractional played time",
       body({{"description", "d"}, {"playedTimeMs", 1.5}, {"data", good}}), 400},
      {"played time as text", body({{"description", "d"}, {"playedTimeMs", "100"}, {"data", good}}),
       400},
      {"negative base version",
       body({{"description", "d"}, {"playedTimeMs", 1}, {"baseVersion", -3}, {"data", good}}), 400},
      {"not JSON", "description=d", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Call("PUT", "/v1/players/" + a.id + "/slots/" + Slot_Name, c.body, a.token);
    EXPECT_EQ(r.status, c.status) << r.body.substr(0, 200);
  }
  EXPECT_TRUE(Body(GetSlot(a))["data"] == GoodBlob(3)) << "the stored slot changed";
  EXPECT_EQ(Call("PUT", "/v1/players/" + a.id + "/slots/bad name!", body(base), a.token).status,
            400);
}

TEST_P(GamesServiceTest, ScoresRankWithTiesAndTopOrdering) {
  std::vector<Account> players;
  for (const char* name : {"a", "b", "c", "d", "e"}) players.push_back(NewAccount(name));
  const std::string board = Board_Highest_Devildom_Stage;
  // Posted in this order, one second apart: equal scores order by who reached them first.
  const std::pair<int, int64_t> posts[] = {{0, 50}, {1, 70}, {2, 50}, {3, 90},
                                           {4, 10}, {4, 70}, {3, 20}};
  for (auto [who, score] : posts) {
    now = now.AddSeconds(1);
    ASSERT_EQ(Post(players[who], board, score).status, 200);
  }
  auto top = Call("GET", "/v1/leaderboards/" + board);
  ASSERT_EQ(top.status, 200);
  auto j = Body(top);
  EXPECT_EQ(j["total"], 5);
  struct Row {
    int64_t rank;
    const char* name;
    int64_t score;
  };
  const Row expected[] = {{1, "d", 90}, {2, "b", 70}, {2, "e", 70}, {4, "a", 50}, {4, "c", 50}};
  ASSERT_EQ(j["entries"].size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(j["entries"][i]["rank"], expected[i].rank);
    EXPECT_EQ(j["entries"][i]["displayName"], expected[i].name);
    EXPECT_EQ(j["entries"][i]["score"], expected[i].score);
  }
  EXPECT_EQ(j["entries"][0]["playerId"], players[3].id);
  auto two = Body(Call("GET", "/v1/leaderboards/" + board, "", "", {{"top", "2"}}));
  EXPECT_EQ(two["entries"].size(), 2u);
  // Own rank, and a lower post keeps the best.
  auto own =
      Call("GET", "/v1/leaderboards/" + board + "/players/" + players[2].id, "", players[2].token);
  ASSERT_EQ(own.status, 200);
  EXPECT_EQ(Body(own)["rank"], 4);
  auto lower = Post(players[1], board, 1);
  EXPECT_EQ(Body(lower)["score"], 70);
  EXPECT_EQ(Body(lower)["rank"], 2);
  // Boards are separate, and the whole 64-bit range is kept.
  Account big = NewAccount("big");
  EXPECT_EQ(Body(Post(big, Board_Total_Magic_Power, INT64_MAX))["score"], INT64_MAX);
  EXPECT_EQ(Body(Post(big, Board_Total_Magic_Power, INT64_MAX))["rank"], 1);
  EXPECT_EQ(Body(Call("GET", "/v1/leaderboards/" + board))["total"], 5);
  EXPECT_EQ(Call("GET", "/v1/leaderboards/" + board + "/players/" + big.id, "", big.token).status,
            404);
}

TEST_P(GamesServiceTest, BadLeaderboardRequests) {
  Account a = NewAccount();
  const std::string scores = std::string("/v1/leaderboards/") + Board_Total_Magic_Power + "/scores";
  struct Case {
    const char* name;
    std::string method, path, body;
    std::vector<std::pair<std::string, std::string>> query;
    int status;
  };
  const Case cases[] = {
      {"unknown board", "POST", "/v1/leaderboards/nope/scores", R"({"score":1})", {}, 404},
      {"no score", "POST", scores, "{}", {}, 400},
      {"fractional score", "POST", scores, R"({"score":1.5})", {}, 400},
      {"score as text", "POST", scores, R"({"score":"1"})", {}, 400},
      {"score past 64 bits", "POST", scores, R"({"score":9223372036854775808})", {}, 400},
      {"top of zero",
       "GET",
       std::string("/v1/leaderboards/") + Board_Total_Magic_Power,
       "",
       {{"top", "0"}},
       400},
      {"top too many",
       "GET",
       std::string("/v1/leaderboards/") + Board_Total_Magic_Power,
       "",
       {{"top", "101"}},
       400},
      {"top not a number",
       "GET",
       std::string("/v1/leaderboards/") + Board_Total_Magic_Power,
       "",
       {{"top", "1e3"}},
       400},
      {"wrong method", "DELETE", scores, "", {}, 405},
      {"unknown path", "GET", "/v1/nothing", "", {}, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.method, c.path, c.body, a.token, c.query).status, c.status);
  }
}

TEST_P(GamesServiceTest, AchievementsKeepTheHighestProgress) {
  Account a = NewAccount();
  const std::string base = "/v1/players/" + a.id + "/achievements";
  EXPECT_EQ(Body(Call("PUT", base + "/first_boss", R"({"progress":40})", a.token))["progress"], 40);
  EXPECT_EQ(Body(Call("PUT", base + "/first_boss", R"({"progress":10})", a.token))["progress"], 40);
  EXPECT_EQ(Call("PUT", base + "/first_boss", R"({"progress":101})", a.token).status, 400);
  EXPECT_EQ(Call("PUT", base + "/first_boss", R"({"progress":"x"})", a.token).status, 400);
  auto list = Body(Call("GET", base, "", a.token));
  ASSERT_EQ(list["achievements"].size(), 1u);
  EXPECT_EQ(list["achievements"][0]["id"], "first_boss");
}

TEST_P(GamesServiceTest, OneTokenIsRateLimited) {
  GamesServiceLimits limits;
  limits.requestsPerSecond = 1;
  limits.requestBurst = 5;
  Open(limits);
  Account a = NewAccount(), b = NewAccount();
  int ok = 0, limited = 0;
  for (int i = 0; i < 20; ++i) {
    int status = Call("POST", "/v1/session", "", a.token).status;
    ok += status == 200;
    limited += status == 429;
  }
  EXPECT_EQ(ok + limited, 20);
  EXPECT_LE(ok, 6);
  EXPECT_GE(limited, 14);
  EXPECT_EQ(Call("POST", "/v1/session", "", b.token).status, 200) << "another token is not held";
}

TEST_P(GamesServiceTest, OtherGetsAnswerTheTimeStatus) {
  auto r = Call("GET", "/");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(Body(r)["time"], "2026-12-23T04:26:40Z");
  EXPECT_EQ(Call("POST", "/elsewhere").status, 404);
}

TEST_P(GamesServiceTest, BrowsersGetTheLeaderboardPageAndOthersTheStatus) {
  ASSERT_TRUE(service->ServeWebPage(std::string(BW_SOURCE_DIR) + "/assets/web"));
  HttpRequestInfo r;
  r.method = "GET";
  r.path = "/";
  r.headers = {{"Accept", "text/html,application/xhtml+xml,*/*;q=0.8"}};
  auto page = service->Handle(r);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("leaderboard_highest_portal_stage"), std::string::npos);
  bool locked = false;
  for (const auto& [name, value] : page.headers) {
    locked = locked || (name == "Content-Security-Policy" && value == "default-src 'self'");
  }
  EXPECT_TRUE(locked) << "the page may fetch from elsewhere";
  r.headers.clear();
  EXPECT_EQ(Body(service->Handle(r))["status"], "ok") << "the time request gets the status";
  r.path = "/leaderboard.js";
  EXPECT_EQ(service->Handle(r).contentType, "text/javascript; charset=utf-8");
  EXPECT_FALSE(service->ServeWebPage((dir / "nothing").string()));
}

INSTANTIATE_TEST_SUITE_P(Stores, GamesServiceTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(SqliteGamesStore, RefusesAFileFromANewerSchema) {
  test::TempDir dir;
  auto file = (dir / "games.sqlite").string();
  { SqliteGamesStore store(file); }
  {
    SqliteGamesStore store(file);  // reopening a current file is fine
    Player p{"g1", "n"};
    ASSERT_TRUE(store.CreatePlayer(p, "h1", 0));
    EXPECT_FALSE(store.CreatePlayer(p, "h2", 0)) << "same id";
    EXPECT_FALSE(store.CreatePlayer({"g2", "n"}, "h1", 0)) << "same token hash";
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  try {
    SqliteGamesStore store(file);
    ADD_FAILURE() << "opened a newer file";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
}

TEST(PostgresGamesStore, MigratesOnceAndRefusesANewerSchema) {
  if (test::PostgresTestDatabase::BaseUrl().empty()) GTEST_SKIP() << "BW_TEST_POSTGRES is not set";
  test::PostgresTestDatabase db;
  ASSERT_TRUE(db.Ok());
  { PostgresGamesStore store(db.Url()); }
  {
    PostgresGamesStore store(db.Url());  // reconnecting to a current schema is fine
    Player p{"g1", "n"};
    ASSERT_TRUE(store.CreatePlayer(p, "h1", 0));
    EXPECT_FALSE(store.CreatePlayer(p, "h2", 0)) << "same id";
    EXPECT_FALSE(store.CreatePlayer({"g2", "n"}, "h1", 0)) << "same token hash";
  }
  ASSERT_TRUE(db.Exec("UPDATE " + db.Schema() + ".bw_schema SET version = 99"));
  try {
    PostgresGamesStore store(db.Url());
    ADD_FAILURE() << "opened a newer schema";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
}

TEST(PostgresGamesStore, AnUnreachableDatabaseIsAClearErrorWithoutTheAddress) {
  try {
    PostgresGamesStore store("postgresql://someone:secret-word@127.0.0.1:1/none?connect_timeout=2");
    ADD_FAILURE() << "connected to nothing";
  } catch (const StoreError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("cannot connect to PostgreSQL"), std::string::npos) << what;
    EXPECT_EQ(what.find("secret-word"), std::string::npos) << "the password leaked: " << what;
  }
}

}  // namespace
}  // namespace bw::games
