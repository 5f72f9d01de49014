// The reader refuses malformed and hostile streams with a reason and an offset, and reads
// the well-formed variants the platform or older builds may produce.
#include <gtest/gtest.h>

#include "core/nrbf/NrbfSave.h"
#include "tests/core/NrbfSample.h"

using namespace bw;
using namespace bw::nrbf;
using bw::test::NrbfSample;

namespace {

/// A tiny hand-assembler for streams.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& I32(int32_t v) {
    // Lowest byte first, whatever the host's order. The cast to unsigned keeps the shift of
    // negative ids well defined: -2 becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Str(const std::string& s) {
    // One length byte serves texts below 128 bytes. The format keeps seven bits of the length in a
    // byte and uses the top bit for "more follows", so a longer text needs a prefix built with U8.
    U8(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Record 0 names object 1 as the root, then gives header id -1 and version 1.0. A well-formed
  // stream begun this way has to define an object with id 1.
  Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
  Bytes& Library() { return U8(12).I32(2).Str(GameLibraryName()); }
  /// Class record "NrbfSample+Entry+Detail" with members of the given types.
  Bytes& Detail(int32_t id, uint8_t idxType = 9) {
    // Record 5 holds the layout in columns: the names, one type byte per member (0 primitive, 4
    // class), the extra type details in the same order, then the library id. No values are
    // written; the caller appends eight bytes for an Int64 idx and a record for kind.
    U8(5).I32(id).Str("NrbfSample+Entry+Detail").I32(2).Str("idx").Str("kind");
    U8(0).U8(4).U8(idxType).Str("UpgradeType").I32(2).I32(2);
    return *this;
  }
};

Result<NrbfSample::Entry::Detail> ReadDetail(const std::vector<uint8_t>& bytes) {
  return LoadFromBytes<NrbfSample::Entry::Detail>(bytes);
}

}  // namespace

TEST(NrbfReader, EveryTruncationIsAnErrorNotACrash) {
  const auto bytes = SaveToBytes(test::SampleRich());
  // The full stream must load, otherwise the refusals in the loop would say nothing about the cut.
  ASSERT_TRUE(LoadFromBytes<NrbfSample>(bytes));
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto r = LoadFromBytes<NrbfSample>(std::span(bytes.data(), n));
    ASSERT_FALSE(r) << "prefix of " << n << " bytes read as a record";
    // The offset may equal n, the point where the input ran out, but may not lie beyond it.
    EXPECT_LE(r.error().offset, n);
  }
}

TEST(NrbfReader, RefusesMalformedStreamsWithAReason) {
  struct Case {
    const char* what;
    Bytes stream;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"no header", Bytes().U8(11), "header"});
  cases.push_back({"bad version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "version"});
  {
    Bytes s;
    s.Header().Library().U8(5).I32(1).Str("Evil.Class").I32(0).I32(2).U8(11);
    cases.push_back({"unknown class", s, "not a known saved class"});
  }
  {
    Bytes s;
    // The two zero I32 values form the Int64 idx. Record 13 then offers two nulls where the single
    // kind value is due; such a run can fill array slots, not a member.
    s.Header().Library().Detail(1).I32(0).I32(0).U8(13).U8(2).U8(11);
    cases.push_back({"null run outside an array", s, "null run outside"});
  }
  {
    Bytes s;
    s.Header().Library().U8(5).I32(1).Str("NrbfSample+Entry+Detail").I32(2).Str("idx").Str("kind");
    s.U8(0).U8(4).U8(9).Str("UpgradeType").I32(2).I32(2);
    s.I32(0).I32(0).U8(9).I32(99).U8(11);
    cases.push_back({"reference to a missing object", s, "missing object 99"});
  }
  {
    Bytes s;
    s.Header().Library().U8(5).I32(1).Str("NrbfSample+Entry+Detail").I32(2).Str("idx").Str("kind");
    // Library 7 stands in the type details of kind, while 2 is the one id declared. No values
    // follow, so a later check would report the end of the stream instead.
    s.U8(0).U8(4).U8(9).Str("UpgradeType").I32(7).I32(2);
    cases.push_back({"unknown library", s, "unknown library id 7"});
  }
  {
    Bytes s;
    // Record 15 is an array of primitives, here Int32 (8). 0x7fffffff elements would take about
    // 8.6 GB, so the length has to be refused before memory is set aside.
    s.Header().Library().U8(15).I32(1).I32(0x7fffffff).U8(8).U8(11);
    cases.push_back({"huge array", s, "exceeds the limit"});
  }
  {
    Bytes s;
    // 1000 Int32 values need 4000 bytes and one byte is left. The length itself is acceptable,
    // which separates this case from the one above.
    s.Header().Library().U8(15).I32(1).I32(1000).U8(8).U8(11);
    cases.push_back({"array longer than the stream", s, "past the end"});
  }
  {
    Bytes s;
    s.Header().Library().U8(16).I32(1).I32(3).U8(14).I32(1000).U8(11);
    cases.push_back({"null run past the array", s, "null run"});
  }
  {
    Bytes s;
    // 0xC3 opens a two-byte UTF-8 sequence, whose second byte must lie in 0x80 to 0xBF; 0x28 does
    // not.
    s.Header().Library().U8(6).I32(1).U8(2).U8(0xC3).U8(0x28).U8(11);
    cases.push_back({"invalid UTF-8", s, "UTF-8"});
  }
  {
    Bytes s;
    s.Header().Library().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11);
    cases.push_back({"duplicate object id", s, "duplicate object id"});
  }
  {
    Bytes s;
    // Record 1 borrows the layout of an earlier object, here id 5, which has not appeared.
    s.Header().Library().U8(1).I32(1).I32(5).U8(11);
    cases.push_back({"layout used before definition", s, "not defined"});
  }
  {
    Bytes s;
    s.Header().Library().U8(6).I32(3).Str("x").U8(11);
    cases.push_back({"root missing", s, "root"});
  }
  {
    Bytes s;
    // Five bytes of seven bits already cover a 32-bit length, yet the fifth still has its top bit
    // set and asks for a sixth.
    s.Header().Library().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x0f);
    cases.push_back({"string length prefix too long", s, "length prefix"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = ReadDetail(c.stream.b);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().reason.find(c.reason), std::string::npos) << r.error().ToString();
    EXPECT_LE(r.error().offset, c.stream.b.size());
  }
}

TEST(NrbfReader, RefusesCyclesAndWrongTypes) {
  // An entry whose details list holds, as its items array, the list itself.
  Graph g;
  g.libraries[Game_Library] = GameLibraryName();
  const auto listName = Traits<List<NrbfSample::Entry::Detail>>::TypeName();
  ClassObject list{listName, 0, false, {}};
  // Ref takes an index into g.objects, so 0 is the list pushed below. The declared type still says
  // array; the refusal has to come from the kind of object found there.
  list.members.push_back(
      {"_items", MemberType::Class("NrbfSample+Entry+Detail[]", Game_Library), Value::Ref(0)});
  list.members.push_back({"_size", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(0)});
  list.members.push_back(
      {"_version", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(0)});
  g.objects.push_back({0, list, 0});
  g.root = 0;
  auto cyclic = LoadFromBytes<List<NrbfSample::Entry::Detail>>(NrbfWriter::Write(g).value());
  ASSERT_FALSE(cyclic);
  EXPECT_NE(cyclic.error().reason.find("array"), std::string::npos) << cyclic.error().ToString();

  // A record stored under another record's class is refused.
  auto other = LoadFromBytes<NrbfSample::Progress>(SaveToBytes(NrbfSample::Entry{}));
  ASSERT_FALSE(other);

  // An Int64 where an Int32 is due.
  Bytes s;
  s.Header().Library().U8(5).I32(1).Str("NrbfSample+Entry").I32(1).Str("idx").U8(0).U8(9).I32(2);
  // The two halves make an Int64 of 5, which would fit an Int32, so the refusal rests on the
  // stored type and not on the range.
  s.I32(5).I32(0).U8(11);
  auto wrong = LoadFromBytes<NrbfSample::Entry>(s.b);
  ASSERT_FALSE(wrong);
  EXPECT_NE(wrong.error().reason.find("idx"), std::string::npos) << wrong.error().ToString();
}

TEST(NrbfWriter, RefusesValueTypesThatContainThemselves) {
  // An inline record whose member refers back to it (directly, or through a second inline
  // record) reads as a graph but cannot be written inline.
  auto inlineRecord = [](Bytes& s, int32_t id, int32_t next) {
    // Layout and value of a class Inner whose member next is again an Inner, filled by a reference
    // to the given id. Negative ids are how .NET numbers value types stored in place.
    s.U8(5).I32(id).Str("Inner").I32(1).Str("next").U8(4).Str("Inner").I32(2).I32(2);
    s.U8(9).I32(next);
  };
  Bytes self;
  self.Header().Library().U8(5).I32(1).Str("Outer").I32(1).Str("inner");
  self.U8(4).Str("Inner").I32(2).I32(2);
  inlineRecord(self, -2, -2);
  self.U8(11);
  Bytes pair;
  pair.Header().Library().U8(5).I32(1).Str("Outer").I32(2).Str("a").Str("b");
  pair.U8(4).U8(4).Str("Inner").I32(2).Str("Inner").I32(2).I32(2);
  // Here a is record -2, whose next is -3, and b is record -3, which borrows the layout of -2 and
  // points back to it. The first reference looks forward, so it can be resolved only once the
  // later record is in.
  inlineRecord(pair, -2, -3);
  pair.U8(1).I32(-3).I32(-2).U8(9).I32(-2);
  pair.U8(11);
  const ClassFilter any = [](const ClassObject&) { return true; };
  for (const auto* stream : {&self, &pair}) {
    auto graph = NrbfReader::Read(stream->b, any);
    ASSERT_TRUE(graph) << graph.error().ToString();
    auto written = NrbfWriter::Write(*graph);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().reason.find("contains itself"), std::string::npos)
        << written.error().ToString();
  }
}

TEST(NrbfReader, SelfReferenceThroughAClassMemberIsRefused) {
  // Two entries whose details lists share one items array holding the first entry's list.
  Bytes s;
  s.Header().Library();
  const auto listName = Traits<List<NrbfSample::Entry>>::TypeName();
  s.U8(4).I32(1).Str(listName).I32(3).Str("_items").Str("_size").Str("_version");
  s.U8(4).U8(0).U8(0).Str("NrbfSample+Entry[]").I32(2).U8(8).U8(8);
  // The size of 1 promises an entry, so the loader cannot pass over _items as it could for an
  // empty list.
  s.U8(9).I32(1).I32(1).I32(0);  // _items refers to the list itself
  s.U8(11);
  auto r = LoadFromBytes<List<NrbfSample::Entry>>(s.b);
  ASSERT_FALSE(r);
}

TEST(NrbfReader, SmallStreamsCannotAskForUnboundedMemory) {
  // One long string referred to from many list slots: each slot would get its own copy.
  auto sharing = [](size_t slots) {
    NrbfSample s;
    // The text takes 65536 bytes once, and a further slot costs a five-byte reference. With 4000
    // slots that is 65536 + 20000 bytes plus the rest of the record, while eight slots ask for
    // just 512 KB of copies and must stay readable.
    const std::string text(64 << 10, 'x');
    for (size_t i = 0; i < slots; ++i) s.notes.Add(text);
    return SaveToBytes(s);
  };
  const auto few = sharing(8);
  auto fewRead = LoadFromBytes<NrbfSample>(few);
  ASSERT_TRUE(fewRead) << fewRead.error().ToString();
  EXPECT_EQ(fewRead->notes.Count(), 8);
  EXPECT_TRUE(DirectLoad<NrbfSample>(few).has_value());

  const auto many = sharing(4000);  // about 85 KB asking for 256 MB of copies
  auto manyRead = LoadFromBytes<NrbfSample>(many);
  ASSERT_FALSE(manyRead);
  EXPECT_EQ(manyRead.error().reason, Over_Budget_Reason);
  EXPECT_LT(manyRead.error().offset, many.size());
  EXPECT_FALSE(DirectLoad<NrbfSample>(many).has_value());
  // The general path has to agree with LoadFromBytes in both reason and offset.
  EXPECT_EQ(GeneralLoadFromBytes<NrbfSample>(many).error().ToString(), manyRead.error().ToString());

  // A wide class layout copied by many short ClassWithId records.
  Bytes wide;
  wide.Header().Library().U8(16).I32(1).I32(101);  // an object array of 101 records
  wide.U8(5).I32(-2).Str("Wide").I32(1000);
  // The names take about 102 KB with their prefixes and are stored once. A later copy costs 1009
  // bytes in the stream yet stands for 1000 named members, so 101 records would mean some 10 MB of
  // names if each held its own.
  for (int i = 0; i < 1000; ++i) wide.Str(std::string(100, 'a') + std::to_string(i % 10));
  for (int i = 0; i < 1000; ++i) wide.U8(0);
  for (int i = 0; i < 1000; ++i) wide.U8(1);  // Boolean members
  wide.I32(2);
  for (int i = 0; i < 1000; ++i) wide.U8(0);
  for (int copy = 0; copy < 100; ++copy) {
    wide.U8(1).I32(-3 - copy).I32(-2);
    for (int i = 0; i < 1000; ++i) wide.U8(0);
  }
  wide.U8(11);
  const ClassFilter any = [](const ClassObject&) { return true; };
  auto wideRead = NrbfReader::Read(wide.b, any);
  ASSERT_FALSE(wideRead);
  EXPECT_EQ(wideRead.error().reason, Over_Budget_Reason);
  ReadLimits roomy;
  roomy.decodedPerByte = 1000;
  EXPECT_TRUE(NrbfReader::Read(wide.b, any, roomy)) << "the stream is otherwise well-formed";
}

TEST(NrbfReader, AcceptsVariantsOfWellFormedStreams) {
  // Members in another order, an unknown member, a missing member, and the
  // language stored as an enumeration of another library.
  Bytes s;
  s.Header().Library().U8(12).I32(3).Str(
      "UnityEngine.CoreModule, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  s.U8(5).I32(1).Str("NrbfSample").I32(3).Str("language").Str("extra").Str("count");
  s.U8(4).U8(0).U8(0).Str("UnityEngine.SystemLanguage").I32(3).U8(8).U8(8).I32(2);
  s.U8(5)
      .I32(-4)
      .Str("UnityEngine.SystemLanguage")
      .I32(1)
      .Str("value__")
      .U8(0)
      .U8(8)
      .I32(3)
      .I32(10);
  // Values follow the order of the stream's own layout, so extra (555) must be read and dropped
  // for count to get -7.
  s.I32(555).I32(-7);
  s.U8(11);
  auto r = LoadFromBytes<NrbfSample>(s.b);
  ASSERT_TRUE(r) << r.error().ToString();
  EXPECT_EQ(r->language, 10);
  EXPECT_EQ(r->count, -7);
  // A member absent from the stream keeps the value it has in a freshly built record.
  EXPECT_EQ(r->name, "");
}

TEST(NrbfReader, SharedObjectsAreReadAsCopies) {
  Graph g = ToGraph(test::SampleRich());
  // Point `single` at the first entry of `entries` (a shared object).
  auto& root = std::get<ClassObject>(g.objects[g.root].body);
  // The path runs from the root member to the list object and on to the list's first member, which
  // has to be its items array. The references taken here point into g.objects, so no object may be
  // added while they are in use.
  const Member* entries = root.Find("entries");
  const auto& list = std::get<ClassObject>(g.objects[entries->value.object].body);
  const auto& items = std::get<ArrayObject>(g.objects[list.members[0].value.object].body);
  for (auto& m : root.members) {
    if (m.name == "single") m.value = items.items[0];
  }
  auto r = LoadFromBytes<NrbfSample>(NrbfWriter::Write(g).value());
  ASSERT_TRUE(r) << r.error().ToString();
  // Both sides are 10. The sample's own single had 99, so equality shows that the redirected
  // reference was followed.
  EXPECT_EQ(r->single->idx, r->entries[0].idx);
}

TEST(NrbfEnvelope, StoredTextHoldsTheWholeBufferAndReadsBack) {
  NrbfSample::Entry e{5, true, List<NrbfSample::Entry::Detail>{{1, UpgradeType::Magic}}};
  const std::string text = SaveToBase64(e);
  const auto bytes = Base64Decode(text).value();
  const auto stream = SaveToBytes(e);
  ASSERT_GE(bytes.size(), 256u);
  ASSERT_GT(bytes.size(), stream.size());
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), bytes.begin()));
  EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(stream.size()), bytes.end(),
                          [](uint8_t b) { return b == 0; }));
  // The zeros after the end record are still in the text here, and the reader has to leave them
  // alone.
  auto back = LoadFromBase64<NrbfSample::Entry>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->idx, 5);
  EXPECT_EQ((*back->details)[0].kind, UpgradeType::Magic);
  auto bad = LoadFromBase64<NrbfSample::Entry>("not base64!");
  ASSERT_FALSE(bad);
}

TEST(NrbfJson, UndumpGivesBackTheSameDump) {
  auto dump = ToJson(test::SampleRich());
  ASSERT_TRUE(dump);
  EXPECT_EQ((*dump)["$type"], "NrbfSample");
  // Dictionaries dump as arrays of [key, value] pairs, so [0][1] is the value of the first pair,
  // the Money1 amount.
  EXPECT_EQ((*dump)["moneys"][0][1]["exponent"], 308000000000LL);
  EXPECT_EQ((*dump)["created"]["kind"], 1);
  auto back = FromJson<NrbfSample>(*dump);
  ASSERT_TRUE(back) << back.error().reason;
  auto again = ToJson(*back);
  ASSERT_TRUE(again);
  EXPECT_EQ(*dump, *again);

  Json bad = *dump;
  bad["moneys"][0][1]["mantissa"] = "x";
  auto refused = FromJson<NrbfSample>(bad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().reason, "moneys: [0][1]: expected a number");
  // Starts again from the good dump, so that the unknown field is the one thing wrong.
  bad = *dump;
  bad["unknownField"] = 1;
  EXPECT_FALSE(FromJson<NrbfSample>(bad));
}
