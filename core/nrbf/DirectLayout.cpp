/*
 * Numbers text keys in order of first use and reduces a class layout to two such numbers, one for
 * its name and one for its whole shape.
 */
#include "core/nrbf/DirectLayout.h"

#include <mutex>
#include <unordered_map>

namespace bw::nrbf {

int SlotFor(std::string_view key) {
  static std::mutex mutex;
  static std::unordered_map<std::string, int> slots;
  std::lock_guard<std::mutex> lock(mutex);
  // The size is read before the insertion, so the first key gets 0 and the next new one 1; a known
  // key keeps its number.
  auto [it, inserted] = slots.try_emplace(std::string(key), static_cast<int>(slots.size()));
  return it->second;
}

void LayoutDesc::Finish() {
  // ClassWithId goes by name and member layout only, as the general writer decides it.
  std::string signatureKey = "s:" + name;
  needsLibrary = game;
  for (const auto& [memberName, type] : members) {
    signatureKey += '\x1f' + memberName + '\x1e' +
                    std::to_string(static_cast<int>(type.binaryType)) + '/' +
                    std::to_string(static_cast<int>(type.primitive)) + '/' + type.className + '/' +
                    std::to_string(type.libraryId);
    if (type.binaryType == BinaryType::Class) needsLibrary = true;
  }
  nameSlot = SlotFor("l:" + name);
  signature = SlotFor(signatureKey);
}

}  // namespace bw::nrbf
