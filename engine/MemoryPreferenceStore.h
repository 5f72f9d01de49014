#pragma once
// An in-memory preference store for tests and tools.
#include <map>
#include <string>
#include <variant>

#include "engine/PreferenceStore.h"

namespace bw::engine {

/// A preference store that lives only in memory. Flush() always succeeds and counts calls,
/// so tests can check that a caller flushed.
class MemoryPreferenceStore : public IPreferenceStore {
 public:
  using Value = std::variant<std::string, int64_t>;

  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  int64_t GetInt(const std::string& key, int64_t fallback = 0) const override;
  void SetInt(const std::string& key, int64_t value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() const override;
  bool Flush() override;

  /// How many times Flush() ran.
  int FlushCount() const { return flushCount; }
  /// The entries as they were at the last Flush() (empty before the first one).
  const std::map<std::string, Value>& FlushedEntries() const { return flushed; }

 private:
  std::map<std::string, Value> entries;
  std::map<std::string, Value> flushed;
  int flushCount = 0;
};

}  // namespace bw::engine
