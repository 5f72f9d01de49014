#include "engine/MemoryPreferenceStore.h"

namespace bw::engine {

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  entries_[key] = value;
}

int64_t MemoryPreferenceStore::GetInt(const std::string& key, int64_t fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const auto* number = std::get_if<int64_t>(&it->second);
  return number ? *number : fallback;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int64_t value) {
  entries_[key] = value;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
  return entries_.count(key) != 0;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) { entries_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { entries_.clear(); }

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

bool MemoryPreferenceStore::Flush() {
  flushed_ = entries_;
  ++flushCount_;
  return true;
}

}  // namespace bw::engine
