/*
 * Holds the process-wide state behind saving: the record list, the store pointer, the load hook,
 * the waiting notices and the last error text. SaveUserDataAll has the records write themselves,
 * then flushes the store. A failed flush is logged, may queue a notice and is remembered in
 * lastSaveError_, which the next successful flush clears. Nothing here takes a lock, so concurrent
 * callers must synchronise themselves.
 */
#include "core/DataBaseRegistry.h"

#include <algorithm>
#include <cstdio>

#include "core/UserDataBase.h"
#include "engine/PreferenceStore.h"

namespace bw {

std::vector<std::shared_ptr<UserDataBase<>>> DataBaseRegistry::userDataBaseList;
engine::IPreferenceStore* DataBaseRegistry::store_ = nullptr;
std::function<void()> DataBaseRegistry::gameDataLoader_;
std::vector<PendingNotice> DataBaseRegistry::pendingNotices_;
std::string DataBaseRegistry::lastSaveError_;

void DataBaseRegistry::SetStore(engine::IPreferenceStore* store) { store_ = store; }

engine::IPreferenceStore* DataBaseRegistry::Store() { return store_; }

void DataBaseRegistry::SetGameDataLoader(std::function<void()> loader) {
  gameDataLoader_ = std::move(loader);
}

void DataBaseRegistry::LoadGameData() {
  if (gameDataLoader_) gameDataLoader_();
}

bool DataBaseRegistry::SaveUserDataAll() {
  if (store_ == nullptr) {
    std::fprintf(stderr, "SaveUserDataAll: no preference store\n");
    lastSaveError_ = "no preference store";
    return false;
  }
  // Copy: a record's Save() must not be able to change the list under the loop.
  const auto records = userDataBaseList;
  for (const auto& record : records) {
    // Null entries in the list are tolerated and skipped.
    if (record) record->Save();
  }
  if (!store_->Flush()) {
    using Failure = engine::IPreferenceStore::FlushFailure;
    const bool full = store_->LastFlushFailure() == Failure::DiskFull;
    std::string why = store_->LastFlushError();
    // The fallback text keeps `why` non-empty: LastSaveFailed() and the notice check below both
    // read an empty lastSaveError_ as success.
    if (why.empty()) why = full ? "the disk is full" : "the store could not be written";
    std::fprintf(stderr, "SaveUserDataAll: %s; changes kept for the next save\n", why.c_str());
    // The player hears of it once when saving starts failing, not at every later try.
    if (lastSaveError_.empty())
      AddPendingNotice({full ? Save_Disk_Full_Notice : Save_Failed_Notice, why});
    lastSaveError_ = why;
    return false;
  }
  // Clearing the error also re-arms the notice for the next failure.
  lastSaveError_.clear();
  return true;
}

void DataBaseRegistry::AddPendingNotice(PendingNotice notice) {
  const bool waiting =
      std::any_of(pendingNotices_.begin(), pendingNotices_.end(),
                  [&](const auto& n) { return n.localizationKey == notice.localizationKey; });
  // Logged before the move below, which may empty the strings, and also logged when the notice is
  // a duplicate.
  std::fprintf(stderr, "notice %s: %s\n", notice.localizationKey.c_str(), notice.detail.c_str());
  if (!waiting) pendingNotices_.push_back(std::move(notice));
}

const std::vector<PendingNotice>& DataBaseRegistry::PendingNotices() { return pendingNotices_; }

std::vector<PendingNotice> DataBaseRegistry::TakePendingNotices() {
  std::vector<PendingNotice> out;
  out.swap(pendingNotices_);
  return out;
}

}  // namespace bw
