// The saved records and the cloud blob pass through the platform serializer unchanged: what
// it writes we read and write back byte for byte, and what we write it reads and writes back
// byte for byte; the JSON dumps of both sides agree field by field.
#include <gtest/gtest.h>

#include "core/ServerTime.h"
#include "save/RecordCodecs.h"
#include "tests/support/MonoProgram.h"
#include "tests/support/NrbfDirectCheck.h"

using namespace bw;
using namespace bw::test;
using nrbf::Json;

namespace {

// Exchanges records with a helper program run under Mono and compares stored text and JSON dumps
// in both directions. CheckTheirs starts from a graph the program knows by name, CheckOurs from a
// record built here, and both end by comparing the text after it was read and written again. Calls
// share one output file and one input file, so each result is read back before the next call
// overwrites it. The fixture fixes the server time, from which new battle records take their key
// times.
std::string MonoCall(const std::string& verb, const std::string& arg) {
  const auto& mono = MonoProgram::Get();
  const auto out = mono.dir() / "out.txt";
  std::string err;
  EXPECT_TRUE(mono.Run(verb + " " + arg + " " + MonoProgram::Quote(out), &err)) << err;
  return MonoProgram::ReadFile(out);
}

// Hands over the text in a file and passes only its quoted path, so long Base64 text never has to
// fit on a command line.
std::string MonoOnText(const std::string& verb, const std::string& text) {
  const auto in = MonoProgram::Get().dir() / "in.b64";
  MonoProgram::WriteFile(in, text);
  return MonoCall(verb, MonoProgram::Quote(in));
}

// Works on decoded bytes, so the message speaks of the stream rather than of Base64 characters.
// Text that does not decode counts as empty, which still yields a message.
std::string Diff(const std::string& ours, const std::string& theirs) {
  return FirstDifference(Base64Decode(ours).value_or(std::vector<uint8_t>{}),
                         Base64Decode(theirs).value_or(std::vector<uint8_t>{}));
}

/// Mono writes `graph`; we read it as T, dump it like mono does and write it back unchanged.
template <typename T>
void CheckTheirs(const std::string& graph) {
  SCOPED_TRACE(graph);
  const std::string theirs = MonoCall("write", graph);
  auto loaded = nrbf::LoadFromBase64<T>(theirs);
  // A failed ASSERT leaves only this helper, so the calling test goes on with its remaining
  // graphs.
  ASSERT_TRUE(loaded) << loaded.error().ToString();
  auto ours = nrbf::ToJson(*loaded);
  ASSERT_TRUE(ours);
  // The dump is requested by graph name and not from the text just read, so it tells what the
  // program's own objects hold.
  const Json dump = Json::parse(MonoCall("dump", graph));
  EXPECT_EQ(*ours, dump) << "ours:\n" << ours->dump(1) << "\nmono:\n" << dump.dump(1);
  // Field values can agree while the streams differ, so the written text is compared as well.
  const std::string again = nrbf::SaveToBase64(*loaded);
  EXPECT_EQ(again, theirs) << Diff(again, theirs);
}

/// We write `record`; mono reads it, dumps it like we do and writes it back unchanged.
template <typename T>
void CheckOurs(const std::string& what, const T& record) {
  SCOPED_TRACE(what);
  const std::string ours = nrbf::SaveToBase64(record);
  // "read" returns the program's dump of our text, while "roundtrip" below returns the text it
  // writes after reading the same input.
  const Json dump = Json::parse(MonoOnText("read", ours));
  auto expected = nrbf::ToJson(record);
  ASSERT_TRUE(expected);
  EXPECT_EQ(*expected, dump) << "ours:\n" << expected->dump(1) << "\nmono:\n" << dump.dump(1);
  const std::string again = MonoOnText("roundtrip", ours);
  EXPECT_EQ(ours, again) << Diff(ours, again);
}

UserInfoDataBase MonoRichProfile() {
  UserInfoDataBase u;
  u.language = UserInfoDataBase::Language_English;
  // Hangul takes three bytes per syllable in UTF-8, so these 6 characters are 4 * 3 + 2 = 14
  // bytes, and a length counted in characters would be wrong.
  u.userID = "플레이어-1";
  // An exponent of 400 is past the largest double, about 1.8e308, so a detour through a plain
  // double would lose the amount.
  u.AddMoney(MoneyType::Money1, BigDouble(1.0, 400));
  u.AddMoney(MoneyType::Money2, BigDouble(5.0, 20));  // capped
  u.AddMoney(MoneyType::Money3, BigDouble(1.0, -300));
  // The call is needed for its effect on the record; the expectation makes a refused spend visible
  // instead of leaving a different profile unnoticed.
  EXPECT_TRUE(u.UseMoney(MoneyType::Money3, BigDouble(1.0, -300)));
  for (int32_t i = 1; i <= 6; ++i) u.GetUpgradeData(UpgradeType::Stat, i).level = i;
  u.AddUpgradeLevel(UpgradeType::Magic, 1);
  u.AddMagicExp(2, BigDouble(3.0, 7));
  u.PlaceMagic(1, 5);
  u.GetPolymorphData(3);
  u.AddPolymorph(3);
  u.AddAchievementCount(AchievementType::KillBossCount, BigDouble(12.0, 0));
  u.AddShowedTutoralNum(4);
  u.AddShowedContentPopup("GuildView");
  u.AddShowedContentPopup("ShopView");
  u.exclamationMarks.Add("상점");
  u.SetCollection(BookType::Enemy, 7);
  u.GetBookData(BookType::Resources, 1);
  u.dailyRewardTime = DateTime{638500000000000000, DateTimeKind::Utc};
  // Done after the other calls, so none of them can fill it again. The record then carries an
  // absent member, which both sides must keep absent.
  u._magicExps.reset();
  return u;
}

UserBattleDataBase MonoRichBattle() {
  UserBattleDataBase b;
  auto& forest =
      b.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level2);
  forest.clearStageNum = 3;
  forest.GetBossClearData(1).keyCount = 0;
  // The lookup alone appends an entry with start values, so a changed and an untouched boss entry
  // stand side by side.
  forest.GetBossClearData(2);
  b.GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level3)
      .clearStageNum = 120;
  // Pieces are added as 4, then 2, so a side that sorted the list would change the stored form.
  b.GetEquipmentData(AreaType::Mine, StageLevelType::Level1).AddMakedEquipment(4);
  b.GetEquipmentData(AreaType::Mine, StageLevelType::Level1).AddMakedEquipment(2);
  b.devildomInvasionStageData().GetBossData(1).clearCount = 30;
  b.GetPortalEquipmentData(2).AddMakedEquipment(11);
  b.plevel = 77;
  b.plevelExp = BigDouble(9.5, 30);
  b.pLimitStage = true;
  // Resets the field directly, because going through its accessor would create the record again.
  b._bossRushStageDataM3.reset();
  return b;
}

VersionChecker MonoRichVersion() {
  VersionChecker v;
  for (const char* ver : {"1.0.10", "1.0.11", "1.0.14"}) v.CheckIsUpdatedVersion(ver);
  v.reseted = true;
  return v;
}

CloudRecordList MonoBlob(UserInfoDataBase info, UserBattleDataBase battle, VersionChecker version) {
  CloudRecordList list;
  // Removes nothing from an empty list, yet in .NET Clear raises the change counter that List<T>
  // stores with its items, so the call can matter to the stored form.
  list.Clear();
  list.Add(std::make_shared<UserInfoDataBase>(std::move(info)));
  list.Add(std::make_shared<UserBattleDataBase>(std::move(battle)));
  list.Add(std::make_shared<VersionChecker>(std::move(version)));
  return list;
}

class RecordMono : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is static and outlives the test, so its old value is put back in TearDown.
    saved_ = ServerTime::UtcTime;
    // With ten million ticks to the second, the ending 1234567 is a fraction of 0.1234567 s, which
    // rounding to whole seconds would lose.
    ServerTime::UtcTime = DateTime{638600000001234567, DateTimeKind::Utc};
  }
  void TearDown() override { ServerTime::UtcTime = saved_; }
  DateTime saved_;
};

}  // namespace

TEST_F(RecordMono, WeReadAndRewriteWhatTheSerializerWrites) {
  BW_REQUIRE_MONO();
  CheckTheirs<UserInfoDataBase>("info-new");
  CheckTheirs<UserInfoDataBase>("info-rich");
  CheckTheirs<UserBattleDataBase>("battle-new");
  CheckTheirs<UserBattleDataBase>("battle-rich");
  CheckTheirs<VersionChecker>("version-new");
  CheckTheirs<VersionChecker>("version-rich");
  CheckTheirs<CloudRecordList>("cloud-rich");
}

TEST_F(RecordMono, TheSerializerReadsAndRewritesWhatWeWrite) {
  BW_REQUIRE_MONO();
  CheckOurs("new profile", UserInfoDataBase{});
  CheckOurs("rich profile", MonoRichProfile());
  CheckOurs("new battle", UserBattleDataBase{});
  CheckOurs("rich battle", MonoRichBattle());
  CheckOurs("new version", VersionChecker{});
  CheckOurs("rich version", MonoRichVersion());
  CheckOurs("new cloud blob", MonoBlob({}, {}, {}));
  CheckOurs("rich cloud blob", MonoBlob(MonoRichProfile(), MonoRichBattle(), MonoRichVersion()));
}

TEST_F(RecordMono, CloudBlobDumpsAsThreeRecords) {
  BW_REQUIRE_MONO();
  // Uses LoadCloudBlob where the checks above use LoadFromBase64, so this entry point also meets
  // real serializer output.
  auto blob = LoadCloudBlob(MonoCall("write", "cloud-rich"));
  ASSERT_TRUE(blob) << blob.error().ToString();
  ASSERT_EQ(blob->size(), 3u);
  EXPECT_EQ((*blob)[0]->TypeName(), "UserInfoDataBase");
  EXPECT_EQ((*blob)[1]->TypeName(), "UserBattleDataBase");
  EXPECT_EQ((*blob)[2]->TypeName(), "VersionChecker");
  auto dump = nrbf::ToJson(*blob);
  ASSERT_TRUE(dump);
  ASSERT_TRUE(dump->is_array());
  EXPECT_EQ((*dump)[2]["$type"], "VersionChecker");
}

TEST_F(RecordMono, TheDirectReaderTakesTheSerializersStreamsAndAgreesOnDamagedOnes) {
  BW_REQUIRE_MONO();
  // The record argument serves only to pick T; its value is not used.
  auto check = [](const char* graph, auto record) {
    SCOPED_TRACE(graph);
    using T = decltype(record);
    const auto bytes = Base64Decode(MonoCall("write", graph));
    ASSERT_TRUE(bytes);
    // Matching records alone would not show which reader did the work, so the direct flag is
    // checked by itself.
    EXPECT_TRUE(CompareReads<T>(*bytes).direct) << "left to the general reader";
    const DamageCounts counts = CompareOnDamage<T>(*bytes, 150, 99);
    // The direct reader may refuse a damaged stream that the general one accepts, but not the
    // reverse, so its count can at most be equal.
    EXPECT_LE(counts.directTook, counts.generalTook);
  };
  check("info-rich", UserInfoDataBase{});
  check("battle-rich", UserBattleDataBase{});
  check("version-rich", VersionChecker{});
  check("cloud-rich", CloudRecordList{});
}
