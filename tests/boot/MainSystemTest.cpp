/*
 * Runs the main scene's startup and timekeeping against a host that logs its calls and an HTTP
 * client that answers without a network. The fixture sets the global clock to zero and hands both
 * fakes to MainSystem before the first frame. Some tests feed AdvanceAccumulators directly with
 * chosen steps; the others tick the scene until a condition holds, because the time fetch finishes
 * on another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "boot/MainSystem.h"
#include "core/HttpDate.h"
#include "core/ILateStart.h"
#include "core/ServerTime.h"
#include "engine/scene/Scene.h"

using namespace bw;

namespace {

// Startup steps go into one ordered list, while events that may repeat, such as saves and network
// errors, are only counted and so cannot disturb the order comparison.
struct CountingHost : IMainSystemHost {
  std::vector<std::string> calls;
  int saves = 0;
  int playTime = 0;
  int networkErrors = 0;
  void LoadGameData() override { calls.push_back("data"); }
  void LoadUserData() override { calls.push_back("user"); }
  void VersionCheck() override { calls.push_back("version"); }
  void OpenHome() override { calls.push_back("home"); }
  void RefreshMoneys() override { calls.push_back("moneys"); }
  void AfterHomeOpened() override { calls.push_back("after"); }
  void SaveAll() override { ++saves; }
  void AddPlayTime(int s) override { playTime += s; }
  void OnServerTimeNetworkError() override { ++networkErrors; }
};

/// Answers with a fixed date, or fails with no answer, counting requests.
struct FakeClient : engine::IHttpClient {
  // Both fields are atomic because Get runs on the fetch's worker while the test thread reads the
  // count and switches the connection on.
  std::atomic<int> requests{0};
  std::atomic<bool> online{true};
  engine::HttpResult Get(const std::string&, std::chrono::milliseconds) override {
    ++requests;
    engine::HttpResult r;
    if (!online) {
      r.error = "connection refused";
      return r;
    }
    r.response = engine::HttpResponse{};
    r.response->status = 200;
    r.response->headers.entries.push_back({"Date", "Wed, 23 Dec 2026 07:00:00 GMT"});
    return r;
  }
};

// Writes into the host's own list, so its entry falls in sequence with the host's steps. The
// pointer must be set before startup reaches it.
struct LateProbe : engine::Component, ILateStart {
  std::vector<std::string>* calls = nullptr;
  void LateStart() override { calls->push_back("late"); }
};

struct MainFixture : ::testing::Test {
  engine::Scene scene{"Main"};
  CountingHost host;
  std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
  MainSystem* main = nullptr;

  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(0);
    auto& obj = scene.CreateObject("MainSystem");
    main = &obj.AddComponent<MainSystem>();
    main->Configure(&host, client, "http://127.0.0.1:1/");
  }
  /// Runs frames until `done` holds or a minute of wall time passes (the time fetch runs on a
  /// worker, which a busy machine may keep waiting).
  template <class F>
  bool RunUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // A zero step runs the routines without adding play time, so waiting does not move the
      // accumulators.
      scene.Tick(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

}  // namespace

TEST_F(MainFixture, AccumulatorsKeepTheirRemainders) {
  // 12.3 s of play: two 5-second units and 2.3 s left; the clock ticks only past 1 s.
  for (int i = 0; i < 615; ++i) main->AdvanceAccumulators(0.02f);
  EXPECT_EQ(host.playTime, 10);
  // The tolerance is needed because 615 float additions of 0.02 do not sum to exactly 12.3.
  EXPECT_NEAR(main->achievePlayTime, 2.3f, 1e-3);
  EXPECT_EQ(ServerTime::UtcTime.ToUnixSeconds(), 12);
  EXPECT_NEAR(main->serverTime, 0.3f, 1e-3);
  EXPECT_EQ(host.saves, 0);
}

TEST_F(MainFixture, ClockAdvancesInWholeSeconds) {
  for (int i = 0; i < 175; ++i) main->AdvanceAccumulators(0.02f);  // 3.5 s
  EXPECT_EQ(ServerTime::UtcTime.ToUnixSeconds(), 3);
  EXPECT_NEAR(main->serverTime, 0.5f, 1e-3);
}

TEST_F(MainFixture, AutosaveOnlyPastThreeHundredSeconds) {
  main->curAutoSaveTime = 299.99f;
  main->AdvanceAccumulators(0.01f);  // exactly 300 is not past it
  // Set directly, since the float sum of 299.99 and 0.01 may not land on exactly 300. The zero
  // step then tests the limit itself.
  main->curAutoSaveTime = 300.0f;
  main->AdvanceAccumulators(0.0f);
  EXPECT_EQ(host.saves, 0);
  main->AdvanceAccumulators(0.02f);
  EXPECT_EQ(host.saves, 1);
  // Unlike the play time and the clock, the autosave timer drops its remainder: 300.02 goes to 0,
  // not 0.02.
  EXPECT_EQ(main->curAutoSaveTime, 0.0f);
}

TEST_F(MainFixture, LateStartRunsItsStepsInOrderThenFetchesTheTime) {
  auto& screen = scene.CreateObject("Screen", &main->Object());
  screen.AddComponent<LateProbe>().calls = &host.calls;
  screen.SetActive(false);  // hidden screens start too
  ASSERT_TRUE(RunUntil([&] { return main->LateStartDone(); }));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"data", "user", "late", "version", "home",
                                                  "moneys", "after"}));
  // The fetch may outlast the startup steps, so it is waited for separately before the clock is
  // compared.
  ASSERT_TRUE(RunUntil([&] { return !main->IsCheckingServerTime(); }));
  EXPECT_EQ(ServerTime::UtcTime, ParseHttpDate("Wed, 23 Dec 2026 07:00:00 GMT").value());
}

TEST_F(MainFixture, ResumeRestartsTheRetryingFetchAndNeverRunsTwo) {
  client->online = false;
  // Being offline keeps the fetch retrying, so it is still active when the pause and the two
  // resumes arrive.
  ASSERT_TRUE(RunUntil([&] { return main->LateStartDone() && host.networkErrors >= 1; }));
  main->OnApplicationPause(true);
  EXPECT_EQ(host.saves, 1);
  main->OnApplicationPause(false);
  main->OnApplicationPause(false);
  client->online = true;
  const int before = client->requests;
  ASSERT_TRUE(RunUntil([&] { return !main->IsCheckingServerTime(); }));
  // Each restart dropped the previous routine: one request per restart at most, then done.
  EXPECT_LE(client->requests - before, 2);
  EXPECT_EQ(ServerTime::UtcTime.ToUnixSeconds(),
            ParseHttpDate("Wed, 23 Dec 2026 07:00:00 GMT")->ToUnixSeconds());
}
