// Loading and saving the records through the registry: first start, reloads, round trips,
// unreadable saves set aside, saving all in order, and the singleton bases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace bw::test {
namespace {

using Farcount::BigDouble;

// Drives the record registry against an in-memory store and compares what was listed, written,
// flushed and reported. The DataBaseRootTest cases start from the fixture's empty registry, load
// through DataBaseRoot or a single UserDataBase<T>, then look at the singletons, the store's write
// order and the pending notices. The registry list, the inst pointers, the installed store and the
// notices are static state shared between cases, so the fixture's reset keeps them apart. The last
// cases need no fixture and exercise the two singleton bases.
std::vector<std::string> RegistryTypes() {
  std::vector<std::string> names;
  for (const auto& r : DataBaseRoot::userDataBaseList) names.emplace_back(r->TypeName());
  return names;
}

// Serves both as the expected registry order and as the expected write order, which works because
// each record is stored under its type name.
const std::vector<std::string> Three = {"UserInfoDataBase", "UserBattleDataBase", "VersionChecker"};

class DataBaseRootTest : public SaveFixture {};

TEST_F(DataBaseRootTest, FirstStartCreatesAndWritesThreeRecordsInOrder) {
  DataBaseRoot::LoadUserData();
  EXPECT_EQ(RegistryTypes(), Three);
  EXPECT_EQ(store.writes, Three);
  EXPECT_EQ(UserDataBase<UserInfoDataBase>::Inst(), UserInfoDataBase());
  // A new battle record stamps its key times from the server clock, so this comparison holds only
  // while the fixture keeps that clock fixed.
  EXPECT_EQ(UserDataBase<UserBattleDataBase>::Inst(), UserBattleDataBase());
  EXPECT_EQ(UserDataBase<VersionChecker>::Inst(), VersionChecker());
  EXPECT_EQ(store.FlushCount(), 0);  // new records reach the disk with the next save
  EXPECT_TRUE(DataBaseRoot::PendingNotices().empty());
}

TEST_F(DataBaseRootTest, LoadingAgainKeepsThreeEntries) {
  UserDataBase<UserInfoDataBase>::Inst().level = 3;  // touched early, as the title scene does
  EXPECT_EQ(RegistryTypes(), std::vector<std::string>{"UserInfoDataBase"});
  DataBaseRoot::LoadUserData();
  DataBaseRoot::LoadUserData();
  EXPECT_EQ(RegistryTypes(), Three);
  UserDataBase<VersionChecker>::Load();  // a lone reload replaces its own entry
  EXPECT_EQ(RegistryTypes(), Three);
  // The list must hold the very object inst points to. Saving walks the list, so a stale entry
  // would write the old record.
  EXPECT_EQ(DataBaseRoot::userDataBaseList[2], UserDataBase<VersionChecker>::inst);
}

TEST_F(DataBaseRootTest, SavedRecordsLoadBackEqual) {
  DataBaseRoot::LoadUserData();
  auto& info = UserDataBase<UserInfoDataBase>::Inst();
  info.AddMoney(MoneyType::Money3, 1234);
  info.PlaceMagic(1, 5);
  auto& battle = UserDataBase<UserBattleDataBase>::Inst();
  battle.GetClearStageData(AreaType::Snow, BattleModeType::Boss, StageLevelType::Level1)
      .GetBossClearData(2)
      .keyCount = 0;
  UserDataBase<VersionChecker>::Inst().CheckIsUpdatedVersion("1.0.10");
  // Copies are needed because loading replaces the singletons, while info and battle stay tied to
  // the objects being replaced.
  const UserInfoDataBase infoCopy = info;
  const UserBattleDataBase battleCopy = battle;

  ASSERT_TRUE(DataBaseRoot::SaveUserDataAll());
  EXPECT_EQ(store.FlushCount(), 1);
  EXPECT_EQ(store.FlushedEntries().size(), 3u);

  DataBaseRoot::LoadUserData();
  EXPECT_EQ(UserDataBase<UserInfoDataBase>::Inst(), infoCopy);
  EXPECT_EQ(UserDataBase<UserBattleDataBase>::Inst(), battleCopy);
  EXPECT_TRUE(UserDataBase<VersionChecker>::Inst().CheckIsUpdatedVersion("1.0.10"));
}

TEST_F(DataBaseRootTest, LoadAlwaysRereadsAndOldHoldersKeepOldData) {
  DataBaseRoot::LoadUserData();
  // Holding the old pointer shows that a reload builds a new object: 40 stays in the old one, and
  // the new one reads level 1 from the stored text.
  const auto old = UserDataBase<UserInfoDataBase>::inst;
  old->level = 40;  // changed but never saved
  UserDataBase<UserInfoDataBase>::Load();
  EXPECT_EQ(UserDataBase<UserInfoDataBase>::Inst().level, 1);
  EXPECT_NE(UserDataBase<UserInfoDataBase>::inst, old);
  EXPECT_EQ(old->level, 40);
}

TEST_F(DataBaseRootTest, UnreadableTextIsSetAsideAndPlayGoesOnWithANewRecord) {
  store.SetString("UserInfoDataBase", "not a save");
  // The shape is right, but battleCodec finds only texts it issued itself, so this fails just as
  // damaged data would.
  store.SetString("UserBattleDataBase", "fake:UserInfoDataBase:0");  // another record's text
  DataBaseRoot::LoadUserData();

  EXPECT_EQ(store.GetString("UserInfoDataBase.unreadable"), "not a save");
  EXPECT_EQ(store.GetString("UserBattleDataBase.unreadable"), "fake:UserInfoDataBase:0");
  EXPECT_EQ(UserDataBase<UserInfoDataBase>::Inst(), UserInfoDataBase());
  EXPECT_EQ(RegistryTypes(), Three);
  // The new record is written, so the next load reads it instead of failing again.
  EXPECT_TRUE(infoCodec.Decode(store.GetString("UserInfoDataBase")));

  const auto notices = DataBaseRoot::TakePendingNotices();
  ASSERT_EQ(notices.size(), 1u);  // told once, however many records failed
  EXPECT_EQ(notices[0].localizationKey, "SaveUnreadableNotice");

  // The backup sits in the store's memory until a flush, so it must appear among the flushed
  // entries beside the new records.
  DataBaseRoot::SaveUserDataAll();
  EXPECT_EQ(std::get<std::string>(store.FlushedEntries().at("UserInfoDataBase.unreadable")),
            "not a save");
}

TEST_F(DataBaseRootTest, AnIntegerUnderARecordKeyIsKeptBeforeTheNewRecordReplacesIt) {
  // The entry is a number rather than text, so the backup holds its decimal form, "-42".
  store.SetInt("UserInfoDataBase", -42);
  DataBaseRoot::LoadUserData();
  EXPECT_EQ(store.GetString("UserInfoDataBase.unreadable"), "-42");
  EXPECT_TRUE(infoCodec.Decode(store.GetString("UserInfoDataBase")));
  const auto notices = DataBaseRoot::TakePendingNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].localizationKey, DataBaseRoot::Save_Unreadable_Notice);
}

TEST_F(DataBaseRootTest, RepeatedFailuresNeverOverwriteABackup) {
  // The clock stands still, so the second and third failures get the same time stamp. That forces
  // all three key forms: the plain suffix, the stamped one, and the stamped one with a counter.
  const std::string texts[] = {"first bad", "second bad", "third bad"};
  for (const auto& text : texts) {
    store.SetString("UserInfoDataBase", text);
    UserDataBase<UserInfoDataBase>::Load();
  }
  EXPECT_EQ(store.GetString("UserInfoDataBase.unreadable"), "first bad");
  EXPECT_EQ(store.GetString("UserInfoDataBase.unreadable.20261223T070000Z"), "second bad");
  EXPECT_EQ(store.GetString("UserInfoDataBase.unreadable.20261223T070000Z-2"), "third bad");
  EXPECT_EQ(DataBaseRoot::PendingNotices().size(), 1u);
}

TEST_F(DataBaseRootTest, WithoutACodecTheStoredTextIsLeftAlone) {
  UserDataBase<UserInfoDataBase>::SetCodec(nullptr);
  store.SetString("UserInfoDataBase", "someone's profile");
  // The SetString above was recorded too; clearing leaves only what Load and Save write.
  store.writes.clear();
  UserDataBase<UserInfoDataBase>::Load();
  UserDataBase<UserInfoDataBase>::Inst().Save();
  EXPECT_EQ(store.GetString("UserInfoDataBase"), "someone's profile");
  EXPECT_TRUE(store.writes.empty());
  EXPECT_FALSE(store.HasKey("UserInfoDataBase.unreadable"));
}

TEST_F(DataBaseRootTest, SaveAllFollowsTheListAndReportsAFailedFlush) {
  class FailingStore : public RecordingStore {
   public:
    // Writes still land in memory through the base class, so keys and values can be checked
    // although the save reports failure.
    bool Flush() override { return false; }
  } failing;
  DataBaseRoot::SetStore(&failing);
  DataBaseRoot::LoadUserData();
  failing.writes.clear();
  // The cloud load replaces the list as a whole; its records are saved under their own keys.
  auto cloudInfo = std::make_shared<UserInfoDataBase>();
  cloudInfo->level = 77;
  // The order differs from the usual one and the battle record is absent. Saving follows this list
  // and not the inst pointers, so level 77 is written although cloudInfo was never made the
  // singleton.
  DataBaseRoot::userDataBaseList = {std::make_shared<VersionChecker>(), cloudInfo};
  EXPECT_FALSE(DataBaseRoot::SaveUserDataAll());
  EXPECT_EQ(failing.writes, (std::vector<std::string>{"VersionChecker", "UserInfoDataBase"}));
  EXPECT_EQ(infoCodec.Decode(failing.GetString("UserInfoDataBase")).value->level, 77);

  DataBaseRoot::SetStore(nullptr);
  // With no store attached a save has nowhere to write and gives the same answer as a failed
  // flush.
  EXPECT_FALSE(DataBaseRoot::SaveUserDataAll());
}

TEST_F(DataBaseRootTest, FailingSavesTellThePlayerOnceAndKeepTrying) {
  using Failure = engine::IPreferenceStore::FlushFailure;
  // Flushing can be switched between working and failing for a chosen reason. Failed tries never
  // reach the base class, so FlushedEntries shows only what a successful flush carried.
  class FlakyStore : public RecordingStore {
   public:
    bool Flush() override {
      if (failure == Failure::None) return RecordingStore::Flush();
      ++failedTries;
      return false;
    }
    Failure LastFlushFailure() const override { return failure; }
    Failure failure = Failure::None;
    int failedTries = 0;
  } flaky;
  DataBaseRoot::SetStore(&flaky);
  DataBaseRoot::LoadUserData();
  ASSERT_TRUE(DataBaseRoot::SaveUserDataAll());
  EXPECT_FALSE(DataBaseRoot::LastSaveFailed());

  struct Case {
    Failure failure;
    const char* notice;
  };
  // Each round ends with a successful save, so the next failure is a new one and must be told
  // again, with the notice that fits its reason.
  for (const Case& c : {Case{Failure::Other, DataBaseRoot::Save_Failed_Notice},
                        Case{Failure::DiskFull, DataBaseRoot::Save_Disk_Full_Notice}}) {
    SCOPED_TRACE(c.notice);
    flaky.failure = c.failure;
    flaky.failedTries = 0;
    // Gives the failed saves a change to keep: level 1 becomes 2 in the first round and 3 in the
    // second.
    UserDataBase<UserInfoDataBase>::Inst().level += 1;
    EXPECT_FALSE(DataBaseRoot::SaveUserDataAll());
    EXPECT_FALSE(DataBaseRoot::SaveUserDataAll());  // tried again, not told again
    EXPECT_EQ(flaky.failedTries, 2);
    EXPECT_TRUE(DataBaseRoot::LastSaveFailed());
    const auto notices = DataBaseRoot::TakePendingNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].localizationKey, c.notice);

    flaky.failure = Failure::None;  // the disk recovers: the kept changes reach it
    EXPECT_TRUE(DataBaseRoot::SaveUserDataAll());
    EXPECT_FALSE(DataBaseRoot::LastSaveFailed());
    // Reads the flushed entries rather than GetString, because failed saves also update the
    // store's memory.
    EXPECT_EQ(infoCodec.Decode(std::get<std::string>(flaky.FlushedEntries().at("UserInfoDataBase")))
                  .value->level,
              UserDataBase<UserInfoDataBase>::Inst().level);
  }
}

TEST_F(DataBaseRootTest, GameDataLoaderIsAHook) {
  DataBaseRoot::LoadGameData();  // nothing installed: nothing happens
  int calls = 0;
  DataBaseRoot::SetGameDataLoader([&] { ++calls; });
  DataBaseRoot::LoadGameData();
  // The hook captures calls by reference, so it is removed before that variable goes out of scope.
  DataBaseRoot::SetGameDataLoader(nullptr);
  EXPECT_EQ(calls, 1);
}

// ---- scene singletons

struct SceneThing : SimpleStaticMono<SceneThing> {
  int id = 0;
  explicit SceneThing(int i) : id(i) {}
};

TEST(SimpleStaticMonoTest, TheLatestInstanceIsReachedThroughItsType) {
  EXPECT_EQ(SceneThing::Inst(), nullptr);
  {
    SceneThing first(1);
    EXPECT_EQ(SceneThing::Inst(), &first);
    {
      SceneThing second(2);  // replaces the first; the first lives on
      EXPECT_EQ(SceneThing::Inst()->id, 2);
    }
    // Destroying the current object clears the pointer; it does not fall back to first, which is
    // still alive.
    EXPECT_EQ(SceneThing::Inst(), nullptr);  // never left pointing at a destroyed object
    auto third = std::make_unique<SceneThing>(3);
    { SceneThing fourth(4); }
    // The new object is built before the old one is released: 5 becomes current, then 3 is
    // destroyed and must leave the pointer alone because it is no longer current.
    third = std::make_unique<SceneThing>(5);  // destroying a replaced one leaves the current
    EXPECT_EQ(SceneThing::Inst()->id, 5);
  }
  EXPECT_EQ(SceneThing::Inst(), nullptr);
}

struct Counter {
  int value = 0;
};
struct LazyCounter : SimpleStaticClass<Counter> {};

TEST(SimpleStaticClassTest, CreatedOnFirstUseThenShared) {
  LazyCounter::Inst().value = 4;
  EXPECT_EQ(LazyCounter::Inst().value, 4);
  // The instance belongs to SimpleStaticClass<Counter> and not to LazyCounter, so both spellings
  // give the same address.
  EXPECT_EQ(&LazyCounter::Inst(), &SimpleStaticClass<Counter>::Inst());
}

}  // namespace
}  // namespace bw::test
