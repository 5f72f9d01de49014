/*
 * Copies the entries of a preference store to a folder and back, with one file for each text entry
 * and a single JSON file for all integers. Both directions gather everything in a Plan first and
 * start writing only when no entry was refused. The key decides the kind: record names and their
 * backups hold text, other plain keys hold integers. Errors travel as strings, where an empty one
 * means success.
 */
#include "SaveTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

#include "core/nrbf/NrbfSave.h"
#include "engine/PreferenceStore.h"
#include "save/RecordCodecs.h"

namespace bw::tool {
namespace {

namespace fs = std::filesystem;

constexpr size_t Max_Key_Length = 200;
/// Far above any real save; keeps a stray huge file from being read into memory.
constexpr size_t Max_Entry_File_Bytes = size_t{16} << 20;
constexpr std::string_view Backup_Suffix = ".unreadable";
constexpr std::string_view Record_Keys[] = {"UserInfoDataBase", "UserBattleDataBase",
                                            "VersionChecker"};

/// The preference store answers GetInt with the fallback for text entries, so an entry whose
/// answer does not depend on the fallback holds an integer.
bool HoldsInteger(const engine::IPreferenceStore& store, const std::string& key) {
  // A stored 7 answers 7 both times, while a text entry answers 0 and then 1.
  return store.GetInt(key, 0) == store.GetInt(key, 1);
}

std::string WriteWholeFile(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so the test below also catches a write that fails only at that
  // point, such as on a full disk.
  out.close();
  return out ? std::string() : "cannot write " + file.string();
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // Blank text has to return here, because substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

/// What an import will write, gathered and checked before anything is written.
struct Plan {
  std::map<std::string, std::string> texts;
  std::map<std::string, int64_t> integers;
};

// On an error the plan may already hold some of the integers, so the caller must drop it.
std::string PlanIntegers(const fs::path& file, const engine::IPreferenceStore& store, Plan& plan) {
  std::string text;
  if (auto why = ReadEntryFile(file, text); !why.empty()) return why;
  // With exceptions turned off, bad JSON comes back as a discarded value.
  const auto j = nrbf::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return std::string(Integers_File_Name) + " is not a JSON object";
  for (const auto& [key, value] : j.items()) {
    // Refusing text keys here keeps an integer from replacing a record or a backup.
    if (!IsPlainKey(key) || IsTextEntryKey(key)) {
      return std::string(Integers_File_Name) + ": '" + key + "' is not an integer entry's key";
    }
    if (!value.is_number_integer())
      return std::string(Integers_File_Name) + ": '" + key + "' is not an integer";
    // Unsigned values pass the integer test too, and one above the limit would wrap:
    // 9223372036854775808 would be stored as a negative number.
    if (value.is_number_unsigned() &&
        value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return std::string(Integers_File_Name) + ": '" + key +
             "' is out of range (a stored integer is at most 9223372036854775807)";
    }
    // HasKey comes first, because the fallback answers for an absent key would look like those of
    // a text entry.
    if (store.HasKey(key) && !HoldsInteger(store, key)) {
      return std::string(Integers_File_Name) + ": '" + key + "' is a text entry in the store";
    }
    plan.integers[key] = value.get<int64_t>();
  }
  return {};
}

std::string PlanText(const fs::path& file, const std::string& key,
                     const engine::IPreferenceStore& store, Plan& plan) {
  const std::string name = file.filename().string();
  if (!IsPlainKey(key) || !IsTextEntryKey(key)) {
    return name + " is not named after a saved record or a record's backup";
  }
  std::string text;
  if (auto why = ReadEntryFile(file, text); !why.empty()) return why;
  // Records are trimmed, must decode, and may replace the one in the store. Backups are kept byte
  // for byte without decoding, and one that already exists is accepted only when it is identical.
  if (IsRecordKey(key)) {
    text = std::string(Trimmed(text));
    if (auto why = CheckRecordText(key, text); !why.empty())
      return name + " does not read as " + key + ": " + why;
  } else if (store.HasKey(key) && store.GetString(key) != text) {
    // Backups of unreadable saves are never overwritten.
    return name + ": the store already holds a different backup " + key;
  }
  plan.texts[key] = std::move(text);
  return {};
}

}  // namespace

// Returns a message, or an empty string with the whole file in `out`. The contents of `out` count
// only on success, since a failed open leaves it as it was.
std::string ReadEntryFile(const fs::path& file, std::string& out) {
  const std::string name = file.filename().string();
  // The entry is opened through its folder and never through a link: a file swapped for a
  // link (or a device, a pipe) after the folder was listed cannot bring in anything else.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return "cannot read " + folder.string() + ": " + std::strerror(errno);
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The type and size checks
  // below use this descriptor, so they concern the very file that is read.
  const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // Saved at once, because close may change errno.
  const int openError = errno;
  close(dirFd);
  if (fd < 0) {
    if (openError == ELOOP) return name + " is a symbolic link, not a plain file";
    return "cannot read " + file.string() + ": " + std::strerror(openError);
  }
  struct stat st {};
  std::string why;
  if (fstat(fd, &st) != 0) {
    why = "cannot read " + file.string() + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = name + " is not a plain file";
  } else if (static_cast<uintmax_t>(st.st_size) > Max_Entry_File_Bytes) {
    why = name + " is too large to be a saved entry (more than 16 MiB)";
  } else {
    out.clear();
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "cannot read " + file.string() + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      // The file can grow after fstat, so the limit is enforced again on each block. Comparing
      // with the room left cannot underflow, as `out` never exceeds the limit; exactly 16 MiB
      // still passes.
      if (static_cast<size_t>(n) > Max_Entry_File_Bytes - out.size()) {
        why = name + " is too large to be a saved entry (more than 16 MiB)";  // it grew
        break;
      }
      out.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fd);
  // A partly read entry is not handed to the caller.
  if (!why.empty()) out.clear();
  return why;
}

// Keys become file names on export, so slashes, a leading dot and ".." are refused. The length
// limit leaves room for the file extension within the usual 255-byte limit on names.
bool IsPlainKey(std::string_view key) {
  if (key.empty() || key.size() > Max_Key_Length || key[0] == '.') return false;
  if (key.find("..") != std::string_view::npos) return false;
  for (const char c : key) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool IsRecordKey(std::string_view key) {
  for (const auto record : Record_Keys) {
    if (key == record) return true;
  }
  return false;
}

bool IsTextEntryKey(std::string_view key) {
  if (IsRecordKey(key)) return true;
  for (const auto record : Record_Keys) {
    // The size test comes first so that both substr positions lie inside the key.
    if (key.size() >= record.size() + Backup_Suffix.size() &&
        key.substr(0, record.size()) == record &&
        key.substr(record.size(), Backup_Suffix.size()) == Backup_Suffix) {
      const auto rest = key.substr(record.size() + Backup_Suffix.size());
      // After the suffix the key must end or go on with a dot: "VersionChecker.unreadable" and
      // "VersionChecker.unreadable.2" are backups, "VersionChecker.unreadable2" is not.
      return rest.empty() || rest[0] == '.';
    }
  }
  return false;
}

// Decodes the text as the type its key names and discards the result. Each entry of Record_Keys
// needs a line here, or its import fails with the last message.
std::string CheckRecordText(std::string_view key, std::string_view text) {
  // Generic, because each record type gives its own result type.
  auto why = [](const auto& loaded) { return loaded ? std::string() : loaded.error().ToString(); };
  if (key == "UserInfoDataBase") return why(nrbf::LoadFromBase64<UserInfoDataBase>(text));
  if (key == "UserBattleDataBase") return why(nrbf::LoadFromBase64<UserBattleDataBase>(text));
  if (key == "VersionChecker") return why(nrbf::LoadFromBase64<VersionChecker>(text));
  return "not a saved record";
}

TransferResult ExportEntries(const engine::IPreferenceStore& store, const fs::path& dir,
                             bool force) {
  TransferResult result;
  Plan plan;
  for (const auto& key : store.Keys()) {
    // An entry's kind and its name must agree. An integer under a record's name, or text under a
    // setting's name, stops the export before the folder is touched.
    if (HoldsInteger(store, key) && IsPlainKey(key) && !IsTextEntryKey(key)) {
      plan.integers[key] = store.GetInt(key);
    } else if (!HoldsInteger(store, key) && IsPlainKey(key) && IsTextEntryKey(key)) {
      plan.texts[key] = store.GetString(key);
    } else {
      result.error = "the store holds an entry '" + key + "' that is not a saved record or setting";
      return result;
    }
  }
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    result.error = dir.string() + " is not a folder";
    return result;
  }
  // With force, files of the same name are replaced and others stay, so a later import reads those
  // as well.
  if (fs::is_directory(dir, ec) && !fs::is_empty(dir, ec) && !force) {
    result.error = dir.string() + " is not empty (--force writes into it)";
    return result;
  }
  fs::create_directories(dir, ec);
  if (ec) {
    result.error = "cannot create " + dir.string() + ": " + ec.message();
    return result;
  }
  for (const auto& [key, text] : plan.texts) {
    result.error = WriteWholeFile(dir / (key + Entry_File_Extension), text);
    if (!result.error.empty()) return result;
  }
  // Written even without integers, as an empty object. A folder holding just that file is refused
  // by ImportEntries as having no saved entries.
  nrbf::Json integers = nrbf::Json::object();
  for (const auto& [key, value] : plan.integers) integers[key] = value;
  result.error = WriteWholeFile(dir / Integers_File_Name, integers.dump(2) + "\n");
  result.textEntries = plan.texts.size();
  result.integerEntries = plan.integers.size();
  return result;
}

TransferResult ImportEntries(engine::IPreferenceStore& store, const fs::path& dir) {
  TransferResult result;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    result.error = dir.string() + " is not a folder";
    return result;
  }
  Plan plan;
  // Incrementing with an error code ends the loop instead of throwing, so the reason is checked
  // after it.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    const std::string name = file.filename().string();
    // is_regular_file follows links, so a link to a plain file has to be caught separately.
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) {
      result.error = name + " is not a plain file";
    } else if (name == Integers_File_Name) {
      result.error = PlanIntegers(file, store, plan);
    } else if (file.extension() == Entry_File_Extension) {
      // The stem drops only the last extension, so a backup's dotted name stays whole as its key.
      result.error = PlanText(file, file.stem().string(), store, plan);
    } else {
      result.error = name + " is not a saved entry (<key>.b64 or " + Integers_File_Name + ")";
    }
    if (!result.error.empty()) return result;
  }
  // A listing that broke off midway must not be imported as if it were complete.
  if (ec) {
    result.error = "cannot list " + dir.string() + ": " + ec.message();
    return result;
  }
  if (plan.texts.empty() && plan.integers.empty()) {
    result.error = dir.string() + " holds no saved entries";
    return result;
  }
  // The store is changed from here on, after every file has passed. One Flush covers all entries,
  // and the counts are filled in even when it fails, so the error has to be checked before them.
  for (const auto& [key, text] : plan.texts) store.SetString(key, text);
  for (const auto& [key, value] : plan.integers) store.SetInt(key, value);
  if (!store.Flush()) result.error = "the store could not be written";
  result.textEntries = plan.texts.size();
  result.integerEntries = plan.integers.size();
  return result;
}

}  // namespace bw::tool
