// libFuzzer target: the stream reader, the JSON dump, the typed record readers and the
// Base64 decoder on arbitrary input. Whatever reads must write and read back, and the
// direct reader must agree with the general one on every stream: the load (direct first,
// handing over to the general reader) takes exactly the streams the general reader takes,
// gives the same records, and refuses the rest with the same message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordCodecs.h"

using namespace bw;
using namespace bw::nrbf;

namespace {

void Check(bool ok, const char* what, const char* type) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_nrbf: %s (%s)\n", what, type);
  std::abort();
}

/// The general writer's whole buffer: every piece of bookkeeping a record keeps
/// (capacities, counters, old slot values), so equal buffers mean equal records.
template <typename T>
std::vector<uint8_t> Stored(const T& record) {
  return GeneralSaveToBuffer(record).Backing();
}

template <typename T>
void CompareReaders(std::span<const uint8_t> bytes, const char* type) {
  auto general = GeneralLoadFromBytes<T>(bytes);
  auto direct = DirectLoad<T>(bytes);
  auto loaded = LoadFromBytes<T>(bytes);
  if (direct) {
    Check(general.ok(), "the direct reader took a stream the general reader refuses", type);
    Check(Stored(*direct) == Stored(general.value()), "the direct reader's record differs", type);
  }
  Check(loaded.ok() == general.ok(),
        "the load and the general reader disagree on taking the stream", type);
  if (general.ok()) {
    Check(Stored(loaded.value()) == Stored(general.value()),
          "the load's record differs from the general reader's", type);
  } else {
    Check(loaded.error().ToString() == general.error().ToString(),
          "the load's error differs from the general reader's", type);
  }
}

template <typename T>
void RoundTrip(std::span<const uint8_t> bytes, const char* type) {
  CompareReaders<T>(bytes, type);
  auto loaded = LoadFromBytes<T>(bytes);
  if (!loaded) return;
  const auto written = SaveToBytes(*loaded);
  auto again = LoadFromBytes<T>(written);
  Check(again.ok(), "a written record does not read back", type);
  Check(SaveToBytes(*again) == written, "a record read back writes other bytes", type);
  Check(ToJson(*loaded).ok(), "a read record has no JSON dump", type);
  CompareReaders<T>(written, type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  static const auto& names = KnownNames<CloudRecordList>();
  if (auto graph = NrbfReader::Read(bytes, FilterFor(names))) {
    (void)DumpJson(*graph);
    if (graph->root < graph->objects.size()) {
      if (const auto rewritten = NrbfWriter::Write(*graph))
        (void)NrbfReader::Read(*rewritten, FilterFor(names));
    }
  }
  RoundTrip<UserInfoDataBase>(bytes, "UserInfoDataBase");
  RoundTrip<UserBattleDataBase>(bytes, "UserBattleDataBase");
  RoundTrip<VersionChecker>(bytes, "VersionChecker");
  RoundTrip<CloudRecordList>(bytes, "CloudRecordList");
  (void)Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
