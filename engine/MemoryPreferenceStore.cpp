/*
 * Keeps preferences in a sorted map whose values are either text or an integer. Setters and
 * deletions change only the live entries; Flush copies them to a separate snapshot.
 */
#include "engine/MemoryPreferenceStore.h"

namespace bw::engine {

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& fallback) const {
  auto it = entries.find(key);
  if (it == entries.end()) return fallback;
  // An integer stored under this key yields the fallback; nothing is converted.
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  // Replaces a previous value of either type.
  entries[key] = value;
}

int64_t MemoryPreferenceStore::GetInt(const std::string& key, int64_t fallback) const {
  auto it = entries.find(key);
  if (it == entries.end()) return fallback;
  const auto* number = std::get_if<int64_t>(&it->second);
  return number ? *number : fallback;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int64_t value) { entries[key] = value; }

// True for either type, so GetInt may still return its fallback.
bool MemoryPreferenceStore::HasKey(const std::string& key) const { return entries.count(key) != 0; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { entries.erase(key); }

void MemoryPreferenceStore::DeleteAll() { entries.clear(); }

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const auto& [key, value] : entries) keys.push_back(key);
  return keys;
}

bool MemoryPreferenceStore::Flush() {
  // The whole map is copied, so deleted keys vanish from the snapshot too.
  flushed = entries;
  ++flushCount;
  return true;
}

}  // namespace bw::engine
