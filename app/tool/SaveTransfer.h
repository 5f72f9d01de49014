#pragma once
// Copies the player's saved entries between the preference store and a folder of files, so
// progress can be backed up and moved: one "<key>.b64" file per text entry and the integer
// entries in "integers.json".
#include <filesystem>
#include <string>
#include <string_view>

namespace bw::engine {
class IPreferenceStore;
}

namespace bw::tool {

inline constexpr const char* Integers_File_Name = "integers.json";
inline constexpr const char* Entry_File_Extension = ".b64";

/// A key that can name a file: letters, digits, '.', '_' and '-', not starting with '.', no
/// "..", at most 200 characters. Keys read from file names come from outside the program.
bool IsPlainKey(std::string_view key);

/// Reads an entry file of an import folder into `out`: opened without following a link and
/// checked once open to be a plain file of at most 16 MiB. The empty text, else why not.
std::string ReadEntryFile(const std::filesystem::path& file, std::string& out);

/// One of the saved records ("UserInfoDataBase", ...).
bool IsRecordKey(std::string_view key);

/// A record or one of the backups kept of a record's unreadable text
/// ("UserInfoDataBase.unreadable", "UserInfoDataBase.unreadable.20240101T000000Z-2").
bool IsTextEntryKey(std::string_view key);

/// Empty when `text` reads as the record stored under `key`, else why not.
std::string CheckRecordText(std::string_view key, std::string_view text);

/// Result of an export or import: `error` is empty on success, else one line saying why.
struct TransferResult {
  std::string error;
  size_t textEntries = 0;
  size_t integerEntries = 0;
};

/// Writes every entry of `store` into `dir` (created when missing). Refuses a folder that
/// exists and is not empty unless `force`; refuses, before writing anything, a store holding
/// a text entry that is not a record or a record's backup.
TransferResult ExportEntries(const engine::IPreferenceStore& store,
                             const std::filesystem::path& dir, bool force);

/// Reads every file of `dir` and checks all of them first: names must be plain keys of records
/// or their backups (or integers.json), records must read as their class, a backup already in
/// the store must hold the same text. Only then are the entries written, followed by one
/// flush. On any error the store is left as it was.
TransferResult ImportEntries(engine::IPreferenceStore& store, const std::filesystem::path& dir);

}  // namespace bw::tool
