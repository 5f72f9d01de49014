#pragma once
// Where the player's data lives: the preference store, the config file and logs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace bw::engine {

/// Reads an environment variable; tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnv(const char* name);

inline constexpr const char* Data_Dir_Env = "BRAMBLEWAY_DATA_DIR";
inline constexpr const char* Preference_File_Name = "prefs.sqlite3";

/// The resolved data folder, or why there is none.
struct DataDirResult {
  std::filesystem::path dir;
  std::string source;  ///< "--data-dir", "BRAMBLEWAY_DATA_DIR", "XDG_DATA_HOME" or "HOME"
  std::string error;
  bool Ok() const { return error.empty(); }
};

/// Picks the data folder, first match wins: the --data-dir argument, $BRAMBLEWAY_DATA_DIR,
/// $XDG_DATA_HOME/brambleway (only when absolute), ~/.local/share/brambleway. An empty (or
/// blank) argument or BRAMBLEWAY_DATA_DIR is an error, never a reason to use the default;
/// an empty XDG_DATA_HOME or HOME counts as unset. Relative paths from the argument or
/// BRAMBLEWAY_DATA_DIR are made absolute against the working folder. Touches nothing on disk.
DataDirResult ResolveDataDir(const std::optional<std::string>& dataDirArg,
                             const EnvLookup& env = SystemEnv);

/// Creates `dir` (and its parents) when missing; the empty text on success, else a message.
std::string EnsureDataDir(const std::filesystem::path& dir);

/// ResolveDataDir followed by EnsureDataDir.
DataDirResult PrepareDataDir(const std::optional<std::string>& dataDirArg,
                             const EnvLookup& env = SystemEnv);

inline std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir) {
  return dataDir / Preference_File_Name;
}

}  // namespace bw::engine
