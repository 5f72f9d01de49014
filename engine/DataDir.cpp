/*
 * Chooses the folder for the player's data, then makes sure it exists and can be written to.
 * ResolveDataDir works only from the argument and the supplied environment lookup, and returns at
 * the first rule that applies. PrepareDataDir hands the chosen folder to EnsureDataDir only when
 * no error was set. Failures travel as text, and an empty text means success.
 */
#include "engine/DataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace bw::engine {

namespace fs = std::filesystem;

std::optional<std::string> SystemEnv(const char* name) {
  // getenv returns null for an unset variable; a variable set to nothing still yields an empty
  // string, and ResolveDataDir treats the two differently.
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

DataDirResult ResolveDataDir(const std::optional<std::string>& dataDirArg, const EnvLookup& env) {
  DataDirResult result;
  auto nonEmpty = [](const std::optional<std::string>& v) { return v && !v->empty(); };
  // A failure is written straight into result.error, so the callers can store the path and return
  // without another check. Normalising is purely textual: /a/b/../c becomes /a/c without following
  // links.
  auto absolute = [&](const std::string& text) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(text), ec);
    if (ec) result.error = "cannot make '" + text + "' an absolute path: " + ec.message();
    return p.lexically_normal();
  };
  // A folder that was asked for but came out empty (an unset shell variable, a typo) must
  // never fall back to the player's real save.
  auto blank = [](const std::string& v) {
    return v.find_first_not_of(" \t\r\n") == std::string::npos;
  };
  if (dataDirArg) {
    result.source = "--data-dir";
    if (blank(*dataDirArg)) {
      result.error = "--data-dir needs a folder, not an empty value";
      return result;
    }
    result.dir = absolute(*dataDirArg);
    return result;
  }
  if (auto v = env(Data_Dir_Env)) {
    result.source = Data_Dir_Env;
    if (blank(*v)) {
      result.error =
          std::string(Data_Dir_Env) + " is set but empty; set it to a folder or unset it";
      return result;
    }
    result.dir = absolute(*v);
    return result;
  }
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (auto v = env("XDG_DATA_HOME"); nonEmpty(v) && fs::path(*v).is_absolute()) {
    result.source = "XDG_DATA_HOME";
    result.dir = (fs::path(*v) / "brambleway").lexically_normal();
    return result;
  }
  if (auto v = env("HOME"); nonEmpty(v) && fs::path(*v).is_absolute()) {
    result.source = "HOME";
    result.dir = (fs::path(*v) / ".local" / "share" / "brambleway").lexically_normal();
    return result;
  }
  result.error = "cannot find a data folder: HOME is not set; pass --data-dir DIR or set " +
                 std::string(Data_Dir_Env);
  return result;
}

std::string EnsureDataDir(const fs::path& dir) {
  std::error_code ec;
  bool existed = fs::exists(dir, ec);
  if (!existed) {
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir.string() + ": " + ec.message();
    // Only the player should read saves.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  // This also covers a path that already existed, such as a plain file. The permissions of an
  // existing folder are left as they are.
  if (!fs::is_directory(dir, ec)) {
    return "the data folder " + dir.string() + " exists but is not a folder";
  }
  // Creating files in a folder takes both write and search permission.
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    return "the data folder " + dir.string() + " is not writable";
  }
  return "";
}

DataDirResult PrepareDataDir(const std::optional<std::string>& dataDirArg, const EnvLookup& env) {
  DataDirResult result = ResolveDataDir(dataDirArg, env);
  if (result.Ok()) result.error = EnsureDataDir(result.dir);
  return result;
}

}  // namespace bw::engine
