/*
 * Backs the loading of saved records: it copies stored text that cannot be read to a backup key
 * and queues a notice for the player, and it puts a loaded record into the registry in place of
 * one with the same type name. The text must be set aside before a new record is saved under the
 * key, since that save overwrites it.
 */
#include "core/UserDataBase.h"

#include <ctime>

#include "core/ServerTime.h"

namespace bw::detail {

namespace {
// "20261223T070000Z": the server time, to tell backups apart.
std::string BackupStamp() {
  const std::time_t seconds = static_cast<std::time_t>(ServerTime::UtcTime.ToUnixSeconds());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}
}  // namespace

std::string SetAsideUnreadableRecord(engine::IPreferenceStore& store, const std::string& key,
                                     const std::string& text, const std::string& why) {
  std::string backupKey = key + ".unreadable";
  if (store.HasKey(backupKey)) {
    // If "Foo.unreadable" is taken, the copy goes to "Foo.unreadable.20261223T070000Z", then to
    // the same name with "-2", "-3" and so on, so earlier backups are not overwritten.
    const std::string stamped = backupKey + "." + BackupStamp();
    backupKey = stamped;
    for (int n = 2; store.HasKey(backupKey); ++n) backupKey = stamped + "-" + std::to_string(n);
  }
  store.SetString(backupKey, text);
  DataBaseRegistry::AddPendingNotice(
      {DataBaseRegistry::Save_Unreadable_Notice,
       key + " could not be read (" + why + "); kept as " + backupKey + ", started anew"});
  return backupKey;
}

void RegisterUserData(std::shared_ptr<UserDataBase<>> record) {
  auto& list = DataBaseRegistry::userDataBaseList;
  const auto same = std::find_if(list.begin(), list.end(), [&](const auto& r) {
    return r && r->TypeName() == record->TypeName();
  });
  if (same != list.end()) {
    *same = std::move(record);
  } else {
    list.push_back(std::move(record));
  }
}

}  // namespace bw::detail
