#pragma once
// A key-value preference store with text and integer entries. Writes are held in memory
// and reach the disk only at Flush(), as one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw::engine {

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;
  /// The text entry, or `fallback` when absent or when the entry holds an integer.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  /// The integer entry, or `fallback` when absent or when the entry holds text.
  virtual int64_t GetInt(const std::string& key, int64_t fallback = 0) const = 0;
  virtual void SetInt(const std::string& key, int64_t value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  /// Writes every pending change to disk atomically. Returns false (and keeps the pending
  /// changes) when the disk write failed.
  virtual bool Flush() = 0;

  /// Why the last Flush() failed.
  enum class FlushFailure {
    None,      ///< it succeeded
    DiskFull,  ///< the disk (or the quota) is full
    Other,     ///< the file cannot be written (read-only, gone, damaged...)
  };
  virtual FlushFailure LastFlushFailure() const { return FlushFailure::None; }
  /// A one-line description of the last failure, for the log (empty after a success).
  virtual std::string LastFlushError() const { return {}; }
};

}  // namespace bw::engine
