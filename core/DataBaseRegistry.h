#pragma once
// The registry of loaded saved records, the preference store they live in, and the notices
// the record loader leaves for the interface.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw {

namespace engine {
class IPreferenceStore;
}

template <typename T = void>
class UserDataBase;

/// Something the player must be told about at the next chance (e.g. a save that could not be
/// read and was set aside). `localizationKey` is the message; `detail` is for the log.
struct PendingNotice {
  std::string localizationKey;
  std::string detail;
};

/// Static registry of the saved records: saves them all at once. Loading them is the save
/// layer's (DataBaseRoot in save/DataBaseRoot.h), which knows which records there are.
class DataBaseRegistry {
 public:
  /// Localization key of the notice shown when a stored record could not be read.
  static constexpr const char* Save_Unreadable_Notice = "SaveUnreadableNotice";
  /// Localization keys of the notices shown when saving starts failing: the disk is full, or
  /// the store cannot be written for another reason.
  static constexpr const char* Save_Disk_Full_Notice = "SaveDiskFullNotice";
  static constexpr const char* Save_Failed_Notice = "SaveFailedNotice";

  /// The loaded records in load order. The cloud save reads it; the cloud load replaces it.
  static std::vector<std::shared_ptr<UserDataBase<>>> userDataBaseList;

  /// The store every record reads and writes. Not owned; must outlive its use.
  static void SetStore(engine::IPreferenceStore* store);
  static engine::IPreferenceStore* Store();

  /// Loads the static game data through the hook the data layer installs (no-op without one).
  static void SetGameDataLoader(std::function<void()> loader);
  static void LoadGameData();

  /// Saves every registered record in list order, then flushes the store. Returns false when
  /// there is no store or the flush failed (the pending writes stay in the store, and the
  /// next save tries again). The first failure after a success leaves a notice for the player.
  static bool SaveUserDataAll();
  /// Whether the last SaveUserDataAll() failed, and why (for the log and the exit status).
  static bool LastSaveFailed() { return !lastSaveError_.empty(); }
  static const std::string& LastSaveError() { return lastSaveError_; }

  /// Adds a notice unless one with the same key is already waiting (the player is told once).
  static void AddPendingNotice(PendingNotice notice);
  static const std::vector<PendingNotice>& PendingNotices();
  /// Returns the waiting notices and forgets them.
  static std::vector<PendingNotice> TakePendingNotices();

 private:
  static engine::IPreferenceStore* store_;
  static std::function<void()> gameDataLoader_;
  static std::vector<PendingNotice> pendingNotices_;
  static std::string lastSaveError_;
};

}  // namespace bw
