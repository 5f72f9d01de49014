// The saved records through the direct writer and reader: byte for byte the general writer's
// stored form, read back into the same records, and on damaged streams never taken when the
// general reader refuses them (the combined load then gives the general reader's answer).
#include <gtest/gtest.h>

#include "save/RecordCodecs.h"
#include "tests/support/NrbfDirectCheck.h"
#include "tests/support/RichRecords.h"

using namespace bw;
using namespace bw::test;

namespace {

CloudRecordList Blob(UserInfoDataBase info, UserBattleDataBase battle, VersionChecker version) {
  CloudRecordList list;
  list.Add(std::make_shared<UserInfoDataBase>(std::move(info)));
  list.Add(std::make_shared<UserBattleDataBase>(std::move(battle)));
  list.Add(std::make_shared<VersionChecker>(std::move(version)));
  return list;
}

/// Runs `check` on every record type with a new and a rich value.
template <typename Check>
void ForEachRecord(Check check) {
  check("new profile", UserInfoDataBase{});
  check("rich profile", RichInfo());
  check("new battle", UserBattleDataBase{});
  check("rich battle", RichBattle());
  check("new version", VersionChecker{});
  check("rich version", RichVersion());
  check("new cloud blob", Blob({}, {}, {}));
  check("rich cloud blob", Blob(RichInfo(), RichBattle(), RichVersion()));
}

}  // namespace

TEST(RecordDirect, WritesTheGeneralWritersStoredForm) {
  ForEachRecord([](const char* what, const auto& record) {
    SCOPED_TRACE(what);
    ExpectSameWrite(record);
  });
}

TEST(RecordDirect, ReadsTheStoredFormIntoTheSameRecords) {
  ForEachRecord([](const char* what, const auto& record) {
    SCOPED_TRACE(what);
    using T = std::decay_t<decltype(record)>;
    const ReadOutcome o = CompareReads<T>(nrbf::DirectSave(record).TakeBacking());
    EXPECT_TRUE(o.general);
    EXPECT_TRUE(o.direct);
  });
}

TEST(RecordDirect, DamagedStreamsGetTheGeneralReadersAnswer) {
  // The rich records, each cut and damaged a few hundred ways.
  ForEachRecord([](const char* what, const auto& record) {
    SCOPED_TRACE(what);
    using T = std::decay_t<decltype(record)>;
    const auto bytes = nrbf::SaveToBytes(record);
    const DamageCounts counts = CompareOnDamage<T>(bytes, 150, 1234);
    EXPECT_LE(counts.directTook, counts.generalTook);
  });
}

TEST(RecordDirect, TheCombinedLoadReportsTheGeneralReadersError) {
  auto bytes = nrbf::SaveToBytes(RichVersion());
  bytes[bytes.size() / 2] ^= 0x40;
  bytes.resize(bytes.size() - 3);
  auto general = nrbf::GeneralLoadFromBytes<VersionChecker>(bytes);
  auto combined = nrbf::LoadFromBytes<VersionChecker>(bytes);
  ASSERT_FALSE(general.ok());
  ASSERT_FALSE(combined.ok());
  EXPECT_EQ(combined.error().ToString(), general.error().ToString());
}
