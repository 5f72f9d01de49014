// The real brambleway-server killed (SIGKILL) while a client keeps writing the slot: every
// restart finds one whole copy, its metadata and its bytes from the same write. On PostgreSQL
// too (when BW_TEST_POSTGRES names a test database), and two servers sharing one database.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "save/RecordCodecs.h"
#include "tests/server/PostgresTestDatabase.h"
#include "tests/server/RawHttp.h"
#include "tests/support/RichRecords.h"
#include "tests/support/TempDir.h"

// posix_spawn takes the child's environment as an argument; passing this one gives the server the
// same variables as the test.
extern char** environ;

namespace bw::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

/// brambleway-server on a free port with the given store ("--data-dir D" or "--database U"),
/// killed by the destructor.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& storeArgs) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exe = BW_SERVER_EXE;
    std::vector<std::string> args = {exe, "--port", "0"};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A failed spawn may leave pid undefined; -1 makes the wait loop end at once and Kill() do
    // nothing.
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the server's exit shows up as end of file on the pipe
    // and ends the wait early, leaving port at 0. Left open, it would cost the full ten seconds.
    close(out[1]);
    // Wait for "listening on http://127.0.0.1:PORT/".
    std::string text;
    auto until = std::chrono::steady_clock::now() + 10s;
    while (pid > 0 && port == 0 && std::chrono::steady_clock::now() < until) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
      auto at = text.find("127.0.0.1:");
      auto end = at == std::string::npos ? at : text.find('/', at);
      if (end != std::string::npos) port = std::stoi(text.substr(at + 10, end - at - 10));
    }
    close(out[0]);
  }
  ~ServerProcess() { Kill(); }
  int Port() const { return port; }
  void Kill() {
    // This guard matters: kill() with -1 would signal every process the user may signal. It also
    // makes the destructor harmless after an explicit Kill().
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Waits until the process is really gone and reaps it, so the next server on the same store
    // does not overlap with this one.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

 private:
  pid_t pid = -1;
  int port = 0;
};

std::optional<RawAnswer> Ask(RawConnection& c, const std::string& method, const std::string& path,
                             const std::string& body, const std::string& token) {
  // An empty token leaves the header out altogether, for calls made without signing in.
  std::string auth = token.empty() ? "" : "Authorization: Bearer " + token + "\r\n";
  if (!c.Send(Request(method, path, body, auth))) return std::nullopt;
  return c.Read(5s);
}

/// The store arguments of a server for the test's kind of store.
class ServerStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgresql") {
      if (PostgresTestDatabase::BaseUrl().empty()) {
        // A skip in SetUp() also keeps the test body from running, so StoreArgs() never falls back
        // to a directory for the PostgreSQL case.
        GTEST_SKIP() << "BW_TEST_POSTGRES is not set (scripts/test starts a test database)";
      }
      pg = std::make_unique<PostgresTestDatabase>();
      ASSERT_TRUE(pg->Ok());
    }
  }
  // The directory or schema belongs to the fixture, not to a server, so each restart within one
  // test opens the same data.
  std::vector<std::string> StoreArgs() const {
    if (pg) return {"--database", pg->Url()};
    return {"--data-dir", dir.path().string()};
  }
  TempDir dir;
  std::unique_ptr<PostgresTestDatabase> pg;
};

using ServerKill = ServerStoreTest;

// The test makes an account, then repeats 25 rounds: start a server on the same store, check the
// slot against what earlier rounds were promised, write from two threads and kill the server in
// the middle. The number sent as playedTimeMs ties the checks together, since it tells both how
// recent a write is and which blob went with it.
TEST_P(ServerKill, EveryRestartFindsAWholeSlot) {
  constexpr int Copies = 4;
  std::vector<std::string> blobs;
  for (int i = 0; i < Copies; ++i) {
    CloudRecordList list;
    auto info = std::make_shared<UserInfoDataBase>(RichInfo());
    // A different level in each copy makes the blobs differ, so metadata from one write beside
    // bytes from another can be noticed.
    info->level = 100 + i;
    list.Add(info);
    list.Add(std::make_shared<UserBattleDataBase>(RichBattle()));
    list.Add(std::make_shared<VersionChecker>());
    blobs.push_back(SaveCloudBlob(list));
  }
  std::string id, token;
  {
    // This server is killed at the end of the block, so the account itself must survive a SIGKILL
    // for the first round to sign in.
    ServerProcess server(StoreArgs());
    ASSERT_GT(server.Port(), 0) << "the server did not start";
    RawConnection c(server.Port());
    auto a = Ask(c, "POST", "/v1/accounts", "{}", "");
    ASSERT_TRUE(a && a->status == 201);
    auto j = Json::parse(a->body);
    id = j["playerId"];
    token = j["token"];
  }
  const std::string slot = "/v1/players/" + id + "/slots/Brambleway-VELDRIM";
  std::mt19937 random(20261226);
  int64_t played = 0;
  int64_t lastSeen = -1;
  int writesAnswered = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ServerProcess server(StoreArgs());
    ASSERT_GT(server.Port(), 0) << "the server did not restart";
    {
      RawConnection c(server.Port());
      auto r = Ask(c, "GET", slot, "", token);
      ASSERT_TRUE(r);
      if (r->status == 404) {
        // An empty slot is fine only while no write has been seen or answered, that is while
        // lastSeen is still -1.
        EXPECT_LT(lastSeen, 0) << "an answered write was lost: the slot is empty";
      } else {
        ASSERT_EQ(r->status, 200) << r->body.substr(0, 200);
        auto j = Json::parse(r->body);
        int64_t p = j["playedTimeMs"];
        // Number 6 must come with blobs[2], as 6 % 4 is 2. Comparing inside EXPECT_TRUE keeps
        // whole blobs out of the failure message.
        EXPECT_TRUE(j["data"] == blobs[p % Copies]) << "the bytes are not those of the write";
        // The stored number may be higher than the last answered one: a write can be saved just
        // before the kill, with its answer never sent.
        EXPECT_GE(p, lastSeen) << "an answered write was lost";
        lastSeen = p;
        played = std::max(played, p);
      }
    }
    // Write from two connections until the kill comes, a few milliseconds in.
    std::atomic<bool> stop{false};
    std::atomic<int64_t> lastAnswered{lastSeen};
    std::atomic<int64_t> next{played};
    std::atomic<int> answered{0};
    auto writer = [&] {
      RawConnection c(server.Port());
      while (!stop) {
        // The atomic increment gives each write its own number across both connections, so a
        // number found later points to one write.
        int64_t p = ++next;
        Json body = {
            {"description", "kill test"}, {"playedTimeMs", p}, {"data", blobs[p % Copies]}};
        auto r = Ask(c, "PUT", slot, body.dump(), token);
        // No answer means the connection died with the server; the write may or may not be stored,
        // so it is not counted.
        if (!r) return;
        if (r->status == 200) {
          ++answered;
          int64_t seen = lastAnswered;
          // Answers can reach the two threads out of order, so the value may only rise. A failed
          // exchange reloads seen: with 8 already recorded, the thread holding 7 leaves the loop
          // without storing it.
          while (p > seen && !lastAnswered.compare_exchange_weak(seen, p)) {
          }
        }
      }
    };
    std::thread w1(writer), w2(writer);
    // Kill once the writes are flowing, at a different moment each round.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (answered == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(1ms);
    }
    // Adds 0 to just under 30 ms. The seed is fixed, so the delays are the same in each run,
    // though where they land among the writes is not.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    // The kill comes before stop is set, so the writers are still sending when the server dies.
    server.Kill();
    stop = true;
    // Both threads use this round's locals by reference and must end before the round does.
    w1.join();
    w2.join();
    writesAnswered += answered;
    // What was answered is on disk: the next round must see at least that.
    lastSeen = std::max<int64_t>(lastSeen, lastAnswered);
    // Counts on from the highest number tried, answered or not, so a number that may already be
    // stored is never used for a new write.
    played = next;
  }
  EXPECT_GT(writesAnswered, 12) << "the loop hardly wrote anything";
}

// The names double as test name suffixes, which allow no spaces or dashes, and SetUp() compares
// against "postgresql".
INSTANTIATE_TEST_SUITE_P(Stores, ServerKill, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Two server processes on one PostgreSQL: an account made on one signs in on the other, a slot
// written through one is read through the other, and both post to the same board.
TEST(SharedPostgres, TwoServersSeeEachOthersWrites) {
  if (PostgresTestDatabase::BaseUrl().empty()) GTEST_SKIP() << "BW_TEST_POSTGRES is not set";
  // Declared before the servers, so it is destroyed after them: both processes are dead when the
  // schema is dropped.
  PostgresTestDatabase db;
  ASSERT_TRUE(db.Ok());
  ServerProcess first({"--database", db.Url()});
  ServerProcess second({"--database", db.Url()});
  ASSERT_GT(first.Port(), 0);
  ASSERT_GT(second.Port(), 0);
  RawConnection a(first.Port());
  RawConnection b(second.Port());
  auto made = Ask(a, "POST", "/v1/accounts", R"({"displayName":"Ona"})", "");
  ASSERT_TRUE(made && made->status == 201);
  const auto account = Json::parse(made->body);
  const std::string id = account["playerId"], token = account["token"];
  // The second server has not seen this account being made, so accepting the token shows that it
  // looks it up in the shared database.
  auto signedIn = Ask(b, "POST", "/v1/session", "", token);
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(signedIn->status, 200) << signedIn->body;

  CloudRecordList list;
  list.Add(std::make_shared<UserInfoDataBase>(RichInfo()));
  list.Add(std::make_shared<UserBattleDataBase>(RichBattle()));
  list.Add(std::make_shared<VersionChecker>());
  const std::string blob = SaveCloudBlob(list);
  const std::string slot = "/v1/players/" + id + "/slots/Brambleway-VELDRIM";
  Json body = {{"description", "two servers"}, {"playedTimeMs", 5000}, {"data", blob}};
  auto written = Ask(a, "PUT", slot, body.dump(), token);
  ASSERT_TRUE(written && written->status == 200) << (written ? written->body : "no answer");
  auto read = Ask(b, "GET", slot, "", token);
  ASSERT_TRUE(read && read->status == 200);
  // The blob has to come back unchanged after passing through JSON, one server, the database and
  // the other server.
  EXPECT_EQ(Json::parse(read->body)["data"], blob);

  auto posted = Ask(b, "POST", "/v1/leaderboards/leaderboard_total_magic_power/scores",
                    R"({"score":15})", token);
  ASSERT_TRUE(posted && posted->status == 200) << (posted ? posted->body : "no answer");
  // The score went in through the second server and is read from the first, the opposite direction
  // to the slot, and without a token.
  auto top = Ask(a, "GET", "/v1/leaderboards/leaderboard_total_magic_power?top=5", "", "");
  ASSERT_TRUE(top && top->status == 200) << (top ? top->body : "no answer");
  EXPECT_NE(top->body.find("\"score\":15"), std::string::npos) << top->body;
}

}  // namespace
}  // namespace bw::test
