#pragma once
// Reading and writing the two records as files of their Base64 text, and whole-number
// options, for the subcommands that play battles.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ToolCommand.h"
#include "core/nrbf/NrbfSave.h"
#include "engine/ReadLimited.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::tool {

/// A whole number filling all of `s`, or nothing.
inline std::optional<int64_t> ParseInt(const std::string& s) {
  try {
    size_t used = 0;
    const long long v = std::stoll(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// A record from a file holding its Base64 text.
template <typename T>
inline std::optional<T> ReadRecord(const std::string& path, std::string& error) {
  std::string s;
  if (auto why = engine::ReadLimited(path, Max_Record_Input_Bytes, s); !why.empty()) {
    error = why;
    return std::nullopt;
  }
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  auto loaded = nrbf::LoadFromBase64<T>(s);
  if (!loaded) {
    error = path + ": not a " + std::string(T::Type_Name) + " record (" +
            loaded.error().ToString() + ")";
    return std::nullopt;
  }
  return std::move(*loaded);
}

// The loaded profile and battle progress: read from their files, or new records when both
// paths are empty. On an error the loaded records are left as they were.
inline bool InstallBattleRecords(const std::string& profilePath, const std::string& battlePath,
                                 std::string& error) {
  UserInfoDataBase profile;
  UserBattleDataBase progress;
  if (!profilePath.empty()) {
    auto p = ReadRecord<UserInfoDataBase>(profilePath, error);
    if (!p) return false;
    auto b = ReadRecord<UserBattleDataBase>(battlePath, error);
    if (!b) return false;
    profile = std::move(*p);
    progress = std::move(*b);
  }
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>(std::move(profile));
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>(std::move(progress));
  return true;
}

// Writes DIR/TypeName.b64 through a temporary file, so a failed write leaves no half file.
template <typename T>
inline bool WriteRecord(const std::string& dir, const T& record, std::string& error) {
  const std::filesystem::path target =
      std::filesystem::path(dir) / (std::string(T::Type_Name) + ".b64");
  const std::filesystem::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << nrbf::SaveToBase64(record) << "\n";
    if (!out.flush()) {
      error = temp.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    error = target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace bw::tool
