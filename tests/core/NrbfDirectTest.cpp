// The direct writer and reader against the general ones on the sample record: the same
// bytes out, the same record in, and never a damaged stream the general reader refuses.
#include <gtest/gtest.h>

#include "tests/core/NrbfSample.h"
#include "tests/support/NrbfDirectCheck.h"

using namespace bw;
using namespace bw::test;

namespace {

/// Shapes where the platform's buffer growth or string pieces differ from the plain case.
NrbfSample LongAndLarge() {
  NrbfSample s = SampleRich();
  s.name.clear();
  for (int i = 0; i < 120; ++i) s.name += "긴이름";  // 1080 bytes: written in 64-character pieces
  for (int32_t i = 0; i < 3000; ++i) s._numbers->Add(i);    // 16 KiB of Int32: 4096-byte blocks
  for (int i = 0; i < 300; ++i) s.notes.Add(std::nullopt);  // a null run past 255
  s.notes.Add(std::string("끝"));
  for (int32_t i = 0; i < 40; ++i) s.entries.Add({i, i % 2 == 0, std::nullopt});
  s.entries.Clear();  // cleared reference slots
  s.exps.Remove(2);
  s.emptyB.Add(5);
  s.emptyB.RemoveAt(0);  // a stale slot holding 5
  return s;
}

/// Each of the three distinct empty-list element types, and lists sharing one empty array.
NrbfSample SharedEmpties() {
  NrbfSample s;
  s._numbers = List<int32_t>{};
  s.entries = List<NrbfSample::Entry>{};
  s.books.Set(BookType::Enemy, {});
  s.books.Set(BookType::Resources, {});
  return s;
}

const std::vector<std::pair<const char*, NrbfSample (*)()>>& Samples() {
  static const std::vector<std::pair<const char*, NrbfSample (*)()>> samples = {
      {"new", [] { return NrbfSample{}; }},
      {"rich", SampleRich},
      {"long and large", LongAndLarge},
      {"shared empties", SharedEmpties},
  };
  return samples;
}

}  // namespace

TEST(NrbfDirect, WritesTheGeneralWritersBytes) {
  for (const auto& [name, make] : Samples()) {
    SCOPED_TRACE(name);
    ExpectSameWrite(make());
  }
}

TEST(NrbfDirect, ReadsWhatItWritesAsTheGeneralReaderDoes) {
  for (const auto& [name, make] : Samples()) {
    SCOPED_TRACE(name);
    const auto bytes = nrbf::DirectSave(make()).TakeBacking();
    const ReadOutcome o = CompareReads<NrbfSample>(bytes);
    EXPECT_TRUE(o.general);
    EXPECT_TRUE(o.direct)
        << "the direct reader left a stream of the usual shape to the general one";
  }
}

TEST(NrbfDirect, ModuleNameChangesAreWrittenAlike) {
  nrbf::SetModuleName("Brambleway.Game");
  ExpectSameWrite(SampleRich());
  const auto bytes = nrbf::DirectSave(SampleRich()).TakeBacking();
  EXPECT_TRUE(CompareReads<NrbfSample>(bytes).direct);
  nrbf::SetModuleName("Assembly-CSharp");
  ExpectSameWrite(SampleRich());
}

TEST(NrbfDirect, DamagedStreamsAreNeverTakenWhenTheGeneralReaderRefusesThem) {
  for (const auto& [name, make] : Samples()) {
    SCOPED_TRACE(name);
    const auto bytes = nrbf::SaveToBytes(make());
    const DamageCounts counts = CompareOnDamage<NrbfSample>(bytes, 400, 7);
    // Damage to plain values keeps the stream readable: the direct reader takes those itself.
    EXPECT_GT(counts.directTook, 0);
    EXPECT_LE(counts.directTook, counts.generalTook);
    RecordProperty(std::string(name) + " streams", counts.streams);
  }
}
