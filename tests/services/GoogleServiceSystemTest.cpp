// The game's side of the games service against the real service on loopback: sign-in with the
// device's token, the cloud save and load with their questions and result codes, a slot that is
// not a saved game, the scores, and a service that is down or answers garbage.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "app/server/service/GamesService.h"
#include "app/server/service/SqliteGamesStore.h"
#include "core/Base64.h"
#include "core/ServerTime.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpServer.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using namespace std::chrono_literals;

// Falls in December 2026, which the year in the slot description checked below depends on.
constexpr int64_t Now_Unix = 1'798'000'000;

// Runs the real client, HTTP server and database together in one process. The links given to the
// client record each question, message and log line, and the test itself pumps the client, so
// callbacks arrive at known points.
class GoogleServiceSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Client and service both read this clock, so moving it in a test moves both sides together.
    ServerTime::UtcTime = DateTime::FromUnixSeconds(Now_Unix);
    InstallRecordCodecs();
    // The store and the codecs must be in place before the records are loaded, as loading goes
    // through them.
    DataBaseRoot::SetStore(&device);
    DataBaseRoot::LoadUserData();
    // An age of one hour, which shows up later as 3'600'000 ms of play time.
    Profile().firstStartTime = DateTime::FromUnixSeconds(Now_Unix - 3600);
    store = std::make_shared<games::SqliteGamesStore>((dir / "games.sqlite").string());
    service = std::make_unique<games::GamesService>(store, [] { return ServerTime::UtcTime; });
    server = std::make_unique<engine::HttpServer>(service->Handler());
    std::string error;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the address is
    // read back from the server afterwards.
    ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
    system = Make("http://127.0.0.1:" + std::to_string(server->Port()));
  }
  void TearDown() override {
    // The client goes first, because its links point into this fixture and its calls go to the
    // server. The records are static and would leak into the next test unless unloaded, and the
    // store pointer is cleared before the device member it points to is destroyed.
    system.reset();
    if (server) server->Stop();
    UserDataBase<UserInfoDataBase>::Unload();
    UserDataBase<UserBattleDataBase>::Unload();
    UserDataBase<VersionChecker>::Unload();
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }
  static UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }

  // Each client made here shares the fixture's account store, records and logs. A second client
  // therefore behaves like a restart of the game on the same device.
  std::unique_ptr<GoogleServiceSystem> Make(const std::string& url) {
    GamesServiceLinks links;
    links.http = std::make_shared<engine::HttpClient>();
    links.serviceUrl = url;
    links.accountStore = [this] { return &account; };
    links.profile = [] { return &Profile(); };
    links.battle = [] { return &UserDataBase<UserBattleDataBase>::Inst(); };
    links.totalMagicPowerExponent = [this] { return magicPowerExponent; };
    links.serverNow = [] { return ServerTime::UtcTime; };
    links.ask = [this](const std::string& text, const std::function<void(bool)>& answer) {
      asked.push_back(text);
      // With no answer queued the question is declined, so an unexpected question cannot confirm
      // anything. The answer is taken off the queue before the callback runs, so a question asked
      // from within it gets the next one.
      const bool yes = answers.empty() ? false : answers.front();
      if (!answers.empty()) answers.pop_front();
      answer(yes);
    };
    links.tell = [this](const std::string& text, bool) { told.push_back(text); };
    // Texts come back as their keys, which keeps the expected strings free of any language.
    links.translate = [](const std::string& key) { return key; };
    links.showLeaderboard = [this](const std::string& board) { boardsShown.push_back(board); };
    links.log = [this](const std::string& line) { log.push_back(line); };
    return std::make_unique<GoogleServiceSystem>(std::move(links));
  }
  /// Delivers answers until no call is running.
  void Settle(GoogleServiceSystem& s) {
    // Timed on the steady clock, because tests move the server time themselves.
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (s.Busy() && std::chrono::steady_clock::now() < until) {
      s.Pump();
      std::this_thread::sleep_for(1ms);
    }
    // A fatal assertion leaves only this helper, not the calling test, which goes on with its own
    // checks.
    ASSERT_FALSE(s.Busy()) << "a call never ended";
  }
  void SignIn() {
    system->LoginGPGS();
    Settle(*system);
    ASSERT_TRUE(system->IsSignedIn());
  }
  // The answer is queued before the call, since the question may be asked inside it. A result of
  // -1 means the callback never came; Settle has to finish before the return, as the callback
  // writes to a local variable.
  int Save(bool yes) {
    int result = -1;
    answers.push_back(yes);
    system->SaveGameData([&](int r) { result = r; });
    Settle(*system);
    return result;
  }
  int Load(bool yes) {
    int result = -1;
    answers.push_back(yes);
    system->LoadGameData([&](int r) { result = r; });
    Settle(*system);
    return result;
  }
  /// The profile as the device has stored it.
  UserInfoDataBase StoredProfile() {
    auto decoded =
        UserDataBase<UserInfoDataBase>::Codec()->Decode(device.GetString("UserInfoDataBase"));
    EXPECT_TRUE(decoded) << decoded.error;
    return decoded ? *decoded.value : UserInfoDataBase{};
  }
  // Reads the database directly, past the client and the HTTP layer. It needs a signed-in client,
  // whose player id is part of the key.
  std::optional<games::Slot> Slot() {
    return store->ReadSlot(system->Account().playerId, GoogleServiceSystem::Cloud_Save_Name);
  }

  // Members are destroyed in reverse order, so the folder outlives the database that has its file
  // in it.
  test::TempDir dir;
  engine::MemoryPreferenceStore device;
  engine::MemoryPreferenceStore account;  // the device's account store, outside the data folder
  std::shared_ptr<games::SqliteGamesStore> store;
  std::unique_ptr<games::GamesService> service;
  std::unique_ptr<engine::HttpServer> server;
  std::unique_ptr<GoogleServiceSystem> system;
  int64_t magicPowerExponent = 0;
  std::deque<bool> answers;
  std::vector<std::string> asked, told, boardsShown, log;
};

TEST_F(GoogleServiceSystemTest, SignInMakesTheAccountOnceAndKeepsItsToken) {
  SignIn();
  const std::string id = system->Account().playerId;
  EXPECT_TRUE(Profile().socialLogin);
  EXPECT_EQ(Profile().userID, id);
  const std::string token = account.GetString(GoogleServiceSystem::Token_Key);
  EXPECT_FALSE(device.HasKey(GoogleServiceSystem::Token_Key)) << "the token is not game data";
  EXPECT_FALSE(token.empty());
  // The token is a credential, so no log line may contain it.
  for (const auto& line : log) EXPECT_EQ(line.find(token), std::string::npos) << "logged the token";
  // The next start signs in with the kept token: the same player, no new account.
  auto again = Make("http://127.0.0.1:" + std::to_string(server->Port()));
  again->LoginGPGS();
  Settle(*again);
  ASSERT_TRUE(again->IsSignedIn());
  EXPECT_EQ(again->Account().playerId, id);
  EXPECT_EQ(account.GetString(GoogleServiceSystem::Token_Key), token);
}

TEST_F(GoogleServiceSystemTest, SaveAndLoadTheCloudSlot) {
  SignIn();
  Profile().level = 77;
  ASSERT_EQ(Save(true), GoogleServiceSystem::Result_Done);
  ASSERT_EQ(asked.size(), 1u);
  // There is no slot yet, so the play time shown for the cloud is zero.
  EXPECT_EQ(asked[0], "Play Time : 00:00:00\nSettingInfo-6");
  auto slot = Slot();
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->playedTimeMs, 3'600'000) << "the profile's age on the server clock";
  // Searching backwards from position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(slot->description.rfind("Saved game at 2026-", 0), 0u) << slot->description;

  // Play on, then load the cloud copy back: the device's stored records become the slot's.
  Profile().level = 90;
  // Level 90 is stored on the device first, so that the 77 found afterwards can only have come
  // from the cloud slot.
  DataBaseRoot::SaveUserDataAll();
  ASSERT_EQ(Load(true), GoogleServiceSystem::Result_Done);
  // The load question quotes the slot's own play time: the 3'600'000 ms saved above.
  EXPECT_EQ(asked.back(), "Play Time : 01:00:00\nSettingInfo-7");
  EXPECT_EQ(StoredProfile().level, 77);
  ASSERT_EQ(DataBaseRoot::userDataBaseList.size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<VersionChecker>(DataBaseRoot::userDataBaseList[2]));
}

TEST_F(GoogleServiceSystemTest, DeclinedQuestionsChangeNothing) {
  SignIn();
  Profile().level = 5;
  ASSERT_EQ(Save(true), GoogleServiceSystem::Result_Done);
  Profile().level = 6;
  EXPECT_EQ(Save(false), GoogleServiceSystem::Result_Failed);
  // The accepted save made version 1; a second write would have raised it.
  EXPECT_EQ(Slot()->version, 1) << "a declined save wrote the slot";
  // Stores level 6, so the slot's level 5 would be noticed if the declined load wrote it.
  DataBaseRoot::SaveUserDataAll();
  EXPECT_EQ(Load(false), GoogleServiceSystem::Result_Failed);
  EXPECT_EQ(StoredProfile().level, 6) << "a declined load touched the device";
}

TEST_F(GoogleServiceSystemTest, SignedOutCallsAnswer2AndStartTheSignIn) {
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "load");
    // A new client for each round, as the previous one has signed in by the end of its round.
    system = Make("http://127.0.0.1:" + std::to_string(server->Port()));
    int result = -1;
    auto done = [&](int r) { result = r; };
    save ? system->SaveGameData(done) : system->LoadGameData(done);
    // Checked before any pumping: the refusal has to arrive within the call itself, while the
    // sign-in it starts completes later.
    EXPECT_EQ(result, GoogleServiceSystem::Result_Not_Signed_In);
    EXPECT_TRUE(asked.empty());
    Settle(*system);
    EXPECT_TRUE(system->IsSignedIn()) << "the sign-in was not started";
  }
}

TEST_F(GoogleServiceSystemTest, TheAutosaveCommitsWithoutAsking) {
  SignIn();
  ASSERT_EQ(Save(true), GoogleServiceSystem::Result_Done);
  // Drops the question of the first save, so that whatever is found below was asked by the
  // autosave.
  asked.clear();
  // A copy on the service that has played longer than this device is still overwritten.
  ServerTime::UtcTime = DateTime::FromUnixSeconds(Now_Unix + 60);
  // The call without a callback is the autosave. It overwrites the slot with no question, taking
  // the version from 1 to 2.
  system->SaveGameData();
  Settle(*system);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Slot()->version, 2);
}

TEST_F(GoogleServiceSystemTest, ASlotThatIsNotASavedGameLeavesTheDeviceAlone) {
  SignIn();
  Profile().level = 12;
  DataBaseRoot::SaveUserDataAll();
  // The whole stored text is compared afterwards, so a partial overwrite would be noticed too.
  const std::string before = device.GetString("UserInfoDataBase");
  // Written past the service's checks, as a damaged database would hold it.
  for (const char* data : {"not base64 at all!", "AAEAAAD/////AQAAAAAAAAA=", ""}) {
    SCOPED_TRACE(data);
    // Each write carries the version the slot has at that moment, or 0 while there is no slot, so
    // the later rounds replace the earlier damage.
    games::SlotWrite w{"damaged", 10, Slot() ? Slot()->version : 0, data};
    store->WriteSlot(system->Account().playerId, GoogleServiceSystem::Cloud_Save_Name, w, 0);
    // Each round must produce exactly one message of its own.
    told.clear();
    EXPECT_EQ(Load(true), GoogleServiceSystem::Result_Failed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "SettingInfo-8");
    EXPECT_EQ(device.GetString("UserInfoDataBase"), before);
  }
}

TEST_F(GoogleServiceSystemTest, ABlobWithTrailingZerosLoadsTheSameThreeRecords) {
  SignIn();
  Profile().level = 31;
  CloudRecordList list;
  for (const auto& r : DataBaseRoot::userDataBaseList) list.Add(r);
  // More zero bytes after the stream's end than the buffer had.
  auto bytes = Base64Decode(SaveCloudBlob(list));
  ASSERT_TRUE(bytes);
  // The zeros are added to the decoded bytes and not to the text, so the base64 stays valid and
  // only the content grows.
  bytes->resize(bytes->size() + 1000, 0);
  const std::string blob = Base64Encode(*bytes);
  games::SlotWrite w{"zeros", 10, 0, blob};
  store->WriteSlot(system->Account().playerId, GoogleServiceSystem::Cloud_Save_Name, w, 0);
  // Changed after the blob was built, so the 31 read back must come from the blob and not from the
  // live profile.
  Profile().level = 2;
  ASSERT_EQ(Load(true), GoogleServiceSystem::Result_Done);
  EXPECT_EQ(StoredProfile().level, 31);
  EXPECT_TRUE(device.HasKey("VersionChecker"));
}

TEST_F(GoogleServiceSystemTest, ScoresArePostedUnlessTheProfileIsFlagged) {
  SignIn();
  // Only the exponent is sent as the score: 3.2e15 gives 15, the value expected on the board
  // below.
  magicPowerExponent = Farcount::BigDouble(3.2e15).exponent;
  UserDataBase<UserBattleDataBase>::Inst().devildomInvasionStageData().clearStageNum = 41;
  Profile().isBugUser = true;
  system->PostAllScore();
  // Waits even though nothing should be sent, so that a score posted by mistake would have reached
  // the store before the count.
  Settle(*system);
  EXPECT_EQ(store->CountScores(GPGSIds::leaderboard_total_magic_power), 0);
  system->ShowLeaderboardUI(GPGSIds::leaderboard_highest_devildom_stage);
  EXPECT_EQ(boardsShown.size(), 1u) << "the board still opens for a flagged profile";

  Profile().isBugUser = false;
  system->PostAllScore();
  Settle(*system);
  const std::string id = system->Account().playerId;
  EXPECT_EQ(store->PlayerScore(GPGSIds::leaderboard_total_magic_power, id)->score, 15);
  EXPECT_EQ(store->PlayerScore(GPGSIds::leaderboard_highest_devildom_stage, id)->score, 41);
  // The portal record was never touched, and its score is still posted, as 0.
  EXPECT_EQ(store->PlayerScore(GPGSIds::leaderboard_highest_portal_stage, id)->score, 0);
}

TEST_F(GoogleServiceSystemTest, ADownOrGarbledServiceEndsCallsWithZero) {
  // Nothing listens there.
  engine::HttpServer garbage([](const engine::HttpRequestInfo&) {
    return engine::HttpReply{200, {}, "<html>not the games service</html>", "text/html"};
  });
  std::string error;
  ASSERT_TRUE(garbage.Start("127.0.0.1", 0, error)) << error;
  // The first address refuses the connection; the second answers with status 200 and a page of
  // HTML, so a successful status alone must not count as a sign-in.
  for (const std::string& url :
       {std::string("http://127.0.0.1:1"), "http://127.0.0.1:" + std::to_string(garbage.Port())}) {
    SCOPED_TRACE(url);
    system = Make(url);
    // The result starts as true, so the failure has to be reported by the callback and cannot be a
    // leftover default.
    bool answered = false, ok = true;
    system->LoginGPGS([&](bool r) {
      answered = true;
      ok = r;
    });
    Settle(*system);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Profile().socialLogin);
  }
  garbage.Stop();
  // Signed in, then the service goes away: the save ends with 0.
  system = Make("http://127.0.0.1:" + std::to_string(server->Port()));
  SignIn();
  server->Stop();
  EXPECT_EQ(Save(true), GoogleServiceSystem::Result_Failed);
}

TEST(GoogleServiceSystemText, TimeSpans) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00:00"},
      {3'600'000, "01:00:00"},
      {90'061'500, "1.01:01:01.5000000"},
      {59'999, "00:00:59.9990000"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(GoogleServiceSystem::FormatTimeSpan(ms), text);
}

}  // namespace
}  // namespace bw
