/*
 * Drives the title scene from its time request to the background load, with a fake HTTP client and
 * a load operation whose progress the tests set by hand. A usable answer sets the clock and starts
 * the load; an error status or a missing date starts the load without the clock; a device clock
 * too far off or no connection stops at the popup. The fetch ends on a worker thread, so tests run
 * frames until an outcome shows rather than a fixed number.
 */
#include <gtest/gtest.h>

#include <thread>

#include "boot/TitleSystem.h"
#include "core/HttpDate.h"
#include "core/ServerTime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

using namespace bw;

// The whole part is padded to two digits and the rest rounded to two decimals: 0.123456 becomes
// 12.3456 and then 12.35%. A full bar simply takes a third digit.
TEST(TitleSystem, PercentLabel) {
  struct Case {
    float fraction;
    const char* text;
  };
  for (const auto& c : std::vector<Case>{
           {0.0f, "00.00%"}, {0.05f, "05.00%"}, {0.123456f, "12.35%"}, {1.0f, "100.00%"}}) {
    EXPECT_EQ(TitleSystem::FormatPercent(c.fraction), c.text);
  }
}

// The limit is inclusive and works in both directions: 86400 s off passes, 86401 s does not.
TEST(TitleSystem, ClockTamperToleranceIsOneDay) {
  const DateTime server = DateTime::FromUnixSeconds(1'800'000'000);
  EXPECT_FALSE(TitleSystem::IsClockTampered(server, server.AddSeconds(24 * 3600)));
  EXPECT_FALSE(TitleSystem::IsClockTampered(server, server.AddSeconds(-24 * 3600)));
  EXPECT_TRUE(TitleSystem::IsClockTampered(server, server.AddSeconds(24 * 3600 + 1)));
  EXPECT_TRUE(TitleSystem::IsClockTampered(server, server.AddSeconds(-3 * 24 * 3600)));
}

namespace {

struct StatusClient : engine::IHttpClient {
  int status = 200;
  bool online = true;
  // The device clock's own time, so the tamper check passes whenever the test runs.
  std::string date = FormatHttpDate(DeviceUtcNow());
  engine::HttpResult Get(const std::string&, std::chrono::milliseconds) override {
    engine::HttpResult r;
    if (!online) {
      r.error = "connection refused";
      return r;
    }
    r.response = engine::HttpResponse{};
    r.response->status = status;
    // An empty date leaves the header out altogether, which gives a successful answer without a
    // time.
    if (!date.empty()) r.response->headers.entries.push_back({"Date", date});
    return r;
  }
};

/// A title scene with its labels, and a fake background load.
struct TitleFixture : ::testing::Test {
  engine::Scene scene{"Title"};
  TitleSystem* title = nullptr;
  engine::GameObject* bar = nullptr;
  engine::Text* count = nullptr;
  engine::GameObject* popup = nullptr;
  engine::Text* popupText = nullptr;
  // Shared with the title through the load hook, so a test can raise the progress and see when
  // activation is allowed.
  std::shared_ptr<engine::AsyncOperation> op = std::make_shared<engine::AsyncOperation>();
  bool loadStarted = false;

  // Starts the clock at its minimum, so a test can tell whether the fetch has set it. The labels
  // and Configure must be in place before the first frame; a test that needs other hooks calls
  // Configure again before ticking.
  void Build(const std::shared_ptr<StatusClient>& client) {
    ServerTime::UtcTime = DateTime::MinValue();
    auto& root = scene.CreateObject("Title");
    bar = &scene.CreateObject("Bar", &root);
    count = &scene.CreateObject("Count", &root).AddComponent<engine::Text>();
    popup = &scene.CreateObject("Popup", &root);
    popupText = &scene.CreateObject("PopupText", popup).AddComponent<engine::Text>();
    title = &root.AddComponent<TitleSystem>();
    title->progressBar = bar;
    title->countText = count;
    title->popupObj = popup;
    title->popupText = popupText;
    TitleHooks hooks;
    hooks.loadMainAsync = [this] {
      loadStarted = true;
      return op;
    };
    title->Configure(hooks, client, "http://127.0.0.1:1/", false);
  }
  /// Runs frames until `done` holds (the time fetch runs on a worker, so a busy machine may
  /// need many frames), for at most a minute.
  template <class F>
  bool FramesUntil(F done, float dt = 0.1f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) Frames(1, dt);
    return done();
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
      scene.Tick(dt);
      // The short sleep gives the worker thread time to run between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

}  // namespace

TEST_F(TitleFixture, GoodDateSetsTheClockAndTheBarReachesOneHundred) {
  Build(std::make_shared<StatusClient>());
  ASSERT_TRUE(FramesUntil([&] { return loadStarted; }));
  // The header holds whole seconds and the test itself takes time, hence the slack of a minute.
  EXPECT_NEAR(ServerTime::UtcTime.ToUnixSeconds(), DeviceUtcNow().ToUnixSeconds(), 60);
  op->progress = 0.45f;
  Frames(30);
  EXPECT_GT(bar->GetTransform().LocalScale().x, 0.4f);
  EXPECT_FALSE(op->allowSceneActivation);
  // A progress of 0.9 already counts as loaded: the bar ends at exactly 1 and only then is
  // activation allowed.
  op->progress = 0.9f;
  Frames(40);
  EXPECT_EQ(bar->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(count->text, "100.00%");
  EXPECT_TRUE(op->allowSceneActivation);
}

TEST_F(TitleFixture, ErrorStatusAndMissingDateGoOnWithoutTheClock) {
  // The unary plus turns each lambda into a plain function pointer, giving the list a single
  // element type.
  for (auto setup :
       {+[](StatusClient& c) { c.status = 500; }, +[](StatusClient& c) { c.date.clear(); }}) {
    auto client = std::make_shared<StatusClient>();
    setup(*client);
    // The fixture lives through both passes, so a flag left true would end the second wait at
    // once.
    loadStarted = false;
    Build(client);
    EXPECT_TRUE(FramesUntil([&] { return loadStarted; }));
    EXPECT_EQ(ServerTime::UtcTime, DateTime::MinValue());
    EXPECT_FALSE(popup->ActiveSelf());
  }
}

TEST_F(TitleFixture, ADeviceClockDaysOffFlagsAndStops) {
  auto client = std::make_shared<StatusClient>();
  // Puts the server three days behind the device, well past the tolerance of one day.
  client->date = FormatHttpDate(DeviceUtcNow().AddSeconds(-3 * 24 * 3600.0));
  Build(client);
  bool flagged = false;
  TitleHooks hooks;
  hooks.onClockTampered = [&] { flagged = true; };
  hooks.loadMainAsync = [this] {
    loadStarted = true;
    return op;
  };
  title->Configure(hooks, client, "http://127.0.0.1:1/", true);
  EXPECT_TRUE(FramesUntil([&] { return flagged; }));
  // Extra frames give a load that was wrongly started the chance to show up before the check.
  Frames(5);
  EXPECT_FALSE(loadStarted);
  EXPECT_TRUE(popup->ActiveSelf());
}

TEST_F(TitleFixture, NoServerShowsTheErrorPanelAndStops) {
  auto client = std::make_shared<StatusClient>();
  client->online = false;
  Build(client);
  EXPECT_TRUE(FramesUntil([&] { return popup->ActiveSelf(); }));
  Frames(5);
  EXPECT_FALSE(loadStarted);
  // rfind from position 0 matches only at the start, so the message may have more text after it.
  EXPECT_EQ(popupText->text.rfind("Please connect the internet and restart.", 0), 0u);
}
