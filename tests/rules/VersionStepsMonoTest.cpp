// Records that went through every save-upgrade step still pass through the platform
// serializer unchanged: it reads what we write, dumps the same fields and writes the same
// bytes back (the records the cloud save and older builds exchange).
#include <gtest/gtest.h>

#include <string>

#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "rules/VersionSteps.h"
#include "save/RecordCodecs.h"
#include "tests/support/MonoProgram.h"
#include "tests/support/RichRecords.h"

namespace bw {
namespace {

using nrbf::Json;
using test::MonoProgram;

// Passes text to the Mono program through two files with fixed names, so calls share them and must
// not overlap. The verb picks the work: "read" answers with a JSON dump, "roundtrip" with base64
// again. A failed run is recorded with its error text, but the output file is still read and
// returned.
std::string MonoOnText(const std::string& verb, const std::string& text) {
  const auto& mono = MonoProgram::Get();
  const auto in = mono.dir() / "in.b64";
  const auto out = mono.dir() / "out.txt";
  MonoProgram::WriteFile(in, text);
  std::string err;
  EXPECT_TRUE(mono.Run(verb + " " + MonoProgram::Quote(in) + " " + MonoProgram::Quote(out), &err))
      << err;
  return MonoProgram::ReadFile(out);
}

// Checks one record in two ways: the fields Mono reads must equal our own JSON view, and the bytes
// Mono writes must equal ours. It returns void because ASSERT_TRUE can only be used in such a
// function.
template <typename T>
void CheckOurs(const std::string& what, const T& record) {
  SCOPED_TRACE(what);
  const std::string ours = nrbf::SaveToBase64(record);
  const Json dump = Json::parse(MonoOnText("read", ours));
  auto expected = nrbf::ToJson(record);
  // This has to be an ASSERT, since the next line dereferences the result.
  ASSERT_TRUE(expected);
  EXPECT_EQ(*expected, dump) << "ours:\n" << expected->dump(1) << "\nmono:\n" << dump.dump(1);
  // Equal base64 means equal bytes, which is stricter than equal fields: a difference in layout
  // would show here and not in the dump.
  EXPECT_EQ(MonoOnText("roundtrip", ours), ours);
}

TEST(VersionStepsMono, ALongPlayedProfileAfterEveryStepPassesThroughTheSerializer) {
  BW_REQUIRE_MONO();
  // The tick count ends in 1234567, so the time is not a whole second and a codec that drops the
  // fraction would be noticed.
  ServerTime::UtcTime = DateTime{638600000001234567, DateTimeKind::Utc};
  GameDataBase data;
  std::string error;
  ASSERT_TRUE(data.LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
  UserInfoDataBase info = test::RichInfo();
  info.moneys.Set(static_cast<MoneyType>(206), Farcount::BigDouble(12.0));  // the stray id
  UserBattleDataBase battle = test::RichBattle();
  VersionChecker version;
  rules::VersionStepContext c{info,
                              battle,
                              version,
                              &data,
                              ServerTime::UtcTime,
                              DateTime{638600000009876543, DateTimeKind::Utc},
                              {},
                              0};
  // The steps change all three records in place, so they must run before any record is serialized
  // below.
  rules::RunVersionCheck(c, {});
  // Without a popup and a full list of versions, the checks below would cover records that the
  // steps had hardly touched.
  ASSERT_FALSE(c.popups.empty());
  ASSERT_EQ(version.updateVersions.size(), rules::VersionSteps().size());
  CheckOurs("profile", info);
  CheckOurs("battle", battle);
  CheckOurs("version", version);
}

}  // namespace
}  // namespace bw
