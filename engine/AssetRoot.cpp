/*
 * Finds the folder that holds the program's assets and keeps it for the whole process. The search
 * goes from the flag to the environment variable, the installed location and the source tree. A
 * folder named by the user must be valid or the search ends with an error, whereas the two
 * built-in places are just passed over. AssetRoot runs the search on first use unless SetAssetRoot
 * came first.
 */
#include "engine/AssetRoot.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace bw::engine {
namespace fs = std::filesystem;

namespace {

fs::path g_root;
std::once_flag g_defaultOnce;

// Checks a folder someone named; empty when it is an asset tree.
std::string NamedFolderError(const std::string& what, const std::string& value) {
  // With an error code, a missing or unreadable path yields false instead of an exception.
  std::error_code ec;
  if (!fs::is_directory(value, ec)) return what + " '" + value + "' is not a folder";
  if (!IsAssetTree(value)) {
    return what + " '" + value + "' is not an asset folder (it has no data/, templates/ and ui/)";
  }
  return "";
}

AssetRootResult Chosen(const fs::path& root, std::string from) {
  std::error_code ec;
  fs::path absolute = fs::absolute(root, ec);
  // If the absolute path cannot be formed, the given one is kept. Normalising only edits the text,
  // so symbolic links stay unresolved.
  return {(ec ? root : absolute).lexically_normal(), std::move(from), ""};
}

}  // namespace

bool IsAssetTree(const fs::path& dir) {
  std::error_code ec;
  for (const char* sub : {"data", "templates", "ui"}) {
    if (!fs::is_directory(dir / sub, ec)) return false;
  }
  return true;
}

AssetRootResult FindAssetRoot(const std::optional<std::string>& flag, const char* env,
                              const fs::path& executable) {
  if (flag) {
    std::string error = NamedFolderError("--assets", *flag);
    if (!error.empty()) return {{}, "", error};
    return Chosen(*flag, "--assets");
  }
  // An empty variable counts as unset, while an empty flag value is still checked and rejected.
  if (env != nullptr && *env != '\0') {
    std::string error = NamedFolderError(Assets_Env_Var, env);
    if (!error.empty()) return {{}, "", error};
    return Chosen(env, Assets_Env_Var);
  }
  if (!executable.empty()) {
    // <prefix>/bin/program -> <prefix>/share/brambleway/assets
    const fs::path installed =
        executable.parent_path().parent_path() / "share" / "brambleway" / "assets";
    if (IsAssetTree(installed)) return Chosen(installed, "installed");
  }
  const fs::path source = SourceTreeAssets();
  if (IsAssetTree(source)) return Chosen(source, "source");
  return {{},
          "",
          "no asset folder found (looked beside the program and in " + source.string() +
              "); name one with --assets DIR or " + Assets_Env_Var};
}

AssetRootResult FindAssetRoot(const std::optional<std::string>& flag) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Where the link cannot be read, the empty path makes the search skip the installed location.
  return FindAssetRoot(flag, std::getenv(Assets_Env_Var), ec ? fs::path() : self);
}

void SetAssetRoot(const fs::path& root) {
  std::call_once(g_defaultOnce, [] {});  // an explicit root is never replaced by the default
  // This write takes no lock, so set the root before other threads read it. References returned by
  // AssetRoot see the new value.
  g_root = root;
}

const fs::path& AssetRoot() {
  std::call_once(g_defaultOnce, [] {
    AssetRootResult found = FindAssetRoot(std::nullopt);
    // A failed search drops its message and falls back to the source path; callers who need the
    // message use FindAssetRoot.
    g_root = found.Ok() ? found.root : SourceTreeAssets();
  });
  return g_root;
}

// Pass a relative path: joining an absolute one would discard the root.
fs::path AssetPath(std::string_view relative) { return AssetRoot() / relative; }

}  // namespace bw::engine
