// The platform serializer and ours agree on the sample record: byte for byte on what we
// write, and field for field (JSON dumps) in both directions.
#include <gtest/gtest.h>

#include "core/nrbf/NrbfSave.h"
#include "tests/core/NrbfSample.h"
#include "tests/support/MonoProgram.h"
#include "tests/support/NrbfDirectCheck.h"

using namespace bw;
using namespace bw::test;
using nrbf::Json;

namespace {

// The name must match a graph the Mono program can build itself, since it is passed on that
// program's command line; build makes our counterpart.
struct SampleGraph {
  std::string name;
  NrbfSample (*build)();
};

// "sample-shared" is not listed because it has no builder here; the tests that need it ask the
// Mono program for it by name.
const std::vector<SampleGraph>& Graphs() {
  static const std::vector<SampleGraph> graphs = {{"sample-new", [] { return NrbfSample{}; }},
                                                  {"sample-rich", SampleRich}};
  return graphs;
}

// Runs one command with a quoted output path appended, then parses the file the program wrote. The
// path is the same on each call, so a result must be read before the next run replaces it.
Json MonoJson(const std::string& args) {
  const auto& mono = MonoProgram::Get();
  const auto out = mono.dir() / "out.json";
  std::string err;
  // EXPECT is used because googletest's fatal assertions need a function returning void.
  EXPECT_TRUE(mono.Run(args + " " + MonoProgram::Quote(out), &err)) << err;
  return Json::parse(MonoProgram::ReadFile(out));
}

// Returns the Base64 text of the stream the Mono program wrote for the named graph.
std::string MonoWrite(const std::string& graph) {
  const auto& mono = MonoProgram::Get();
  const auto out = mono.dir() / "out.b64";
  std::string err;
  EXPECT_TRUE(mono.Run("write " + graph + " " + MonoProgram::Quote(out), &err)) << err;
  return MonoProgram::ReadFile(out);
}

}  // namespace

TEST(NrbfMono, OurBytesAreTheSerializersBytes) {
  BW_REQUIRE_MONO();
  for (const auto& g : Graphs()) {
    SCOPED_TRACE(g.name);
    const std::string ours = nrbf::SaveToBase64(g.build());
    const std::string theirs = MonoWrite(g.name);
    // The Base64 texts are what is compared; the decoded bytes serve to point at the first
    // difference when they are unequal.
    const auto a = Base64Decode(ours).value();
    const auto b = Base64Decode(theirs).value();
    EXPECT_EQ(ours, theirs) << FirstDifference(a, b);
  }
}

// Compares JSON dumps instead of bytes, so "sample-shared" can take part: its stream stores a
// shared object once, and the field values are what must agree.
TEST(NrbfMono, WeReadWhatTheSerializerWrites) {
  BW_REQUIRE_MONO();
  for (const std::string name : {"sample-new", "sample-rich", "sample-shared"}) {
    SCOPED_TRACE(name);
    auto loaded = nrbf::LoadFromBase64<NrbfSample>(MonoWrite(name));
    ASSERT_TRUE(loaded) << loaded.error().ToString();
    auto ours = nrbf::ToJson(*loaded);
    ASSERT_TRUE(ours);
    const Json theirs = MonoJson("dump " + name);
    EXPECT_EQ(*ours, theirs) << "ours:\n" << ours->dump(1) << "\nmono:\n" << theirs.dump(1);
  }
}

// The reverse direction: our stream goes through a file to the Mono program, whose dump must equal
// the dump of a freshly built record.
TEST(NrbfMono, TheSerializerReadsWhatWeWrite) {
  BW_REQUIRE_MONO();
  for (const auto& g : Graphs()) {
    SCOPED_TRACE(g.name);
    const auto in = MonoProgram::Get().dir() / "in.b64";
    MonoProgram::WriteFile(in, nrbf::SaveToBase64(g.build()));
    const Json theirs = MonoJson("read " + MonoProgram::Quote(in));
    auto ours = nrbf::ToJson(g.build());
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours, theirs) << "ours:\n" << ours->dump(1) << "\nmono:\n" << theirs.dump(1);
  }
}

TEST(NrbfMono, TheDirectReaderAgreesWithTheGeneralOneOnTheSerializersStreams) {
  BW_REQUIRE_MONO();
  // The serializer writes shared objects once ("sample-shared"): those are read as copies by
  // the general reader alone.
  for (const auto& [name, direct] :
       {std::pair{"sample-new", true}, {"sample-rich", true}, {"sample-shared", false}}) {
    SCOPED_TRACE(name);
    const auto bytes = Base64Decode(MonoWrite(name)).value();
    const ReadOutcome o = CompareReads<NrbfSample>(bytes);
    EXPECT_TRUE(o.general);
    // Declining a stream is the expected result for "sample-shared", so an unexpected success
    // fails as well.
    EXPECT_EQ(o.direct, direct);
    const DamageCounts counts = CompareOnDamage<NrbfSample>(bytes, 200, 5);
    // On damaged copies the direct reader may accept fewer streams than the general one, but not
    // more.
    EXPECT_LE(counts.directTook, counts.generalTook);
  }
}
