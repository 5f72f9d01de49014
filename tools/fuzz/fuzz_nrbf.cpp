// libFuzzer target: the stream reader, the JSON dump, the typed record readers and the
// Base64 decoder on arbitrary input. Whatever reads must write and read back.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "core/Base64.h"
#include "core/nrbf/NrbfSave.h"
#include "save/RecordCodecs.h"

using namespace bw;
using namespace bw::nrbf;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

template <typename T>
void RoundTrip(std::span<const uint8_t> bytes) {
  auto loaded = LoadFromBytes<T>(bytes);
  if (!loaded) return;
  auto again = LoadFromBytes<T>(SaveToBytes(*loaded));
  Check(again.ok());
  Check(SaveToBytes(*again) == SaveToBytes(*loaded));
  Check(ToJson(*loaded).ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  static const auto& names = KnownNames<CloudRecordList>();
  if (auto graph = NrbfReader::Read(bytes, FilterFor(names))) {
    (void)DumpJson(*graph);
    if (graph->root < graph->objects.size()) {
      const auto rewritten = NrbfWriter::Write(*graph);
      (void)NrbfReader::Read(rewritten, FilterFor(names));
    }
  }
  RoundTrip<UserInfoDataBase>(bytes);
  RoundTrip<UserBattleDataBase>(bytes);
  RoundTrip<VersionChecker>(bytes);
  RoundTrip<CloudRecordList>(bytes);
  (void)Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
