#include "app/server/service/SlotCheck.h"

#include <mutex>

#include "save/RecordCodecs.h"

namespace bw::games {

std::optional<std::string> CheckSlotData(const std::string& text) {
  // The stream reader fills its layout caches on first use without a lock: one decode at a
  // time.
  static std::mutex decoding;
  std::unique_lock lock(decoding);
  auto records = LoadCloudBlob(text);
  lock.unlock();
  if (!records) return records.error().ToString();
  static const char* const expected[] = {"UserInfoDataBase", "UserBattleDataBase",
                                         "VersionChecker"};
  if (records->size() != 3) {
    return "it holds " + std::to_string(records->size()) + " records, not 3";
  }
  for (size_t i = 0; i < 3; ++i) {
    const auto& record = (*records)[i];
    if (!record || record->TypeName() != expected[i]) {
      return "record " + std::to_string(i + 1) + " is not a " + expected[i];
    }
  }
  return std::nullopt;
}

}  // namespace bw::games
