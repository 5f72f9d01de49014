#pragma once
// Where the game's assets (data, templates, layouts, art, battle settings) are read from. One
// folder for the whole process, found once at start:
//   1. the --assets DIR argument of the program,
//   2. else the BRAMBLEWAY_ASSETS environment variable,
//   3. else <folder of the executable>/../share/brambleway/assets (the installed layout),
//   4. else the assets/ folder of the source tree the program was built from.
// A folder named by the argument or the variable must be an asset tree; the later places are
// only taken when they are one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bw::engine {

/// The environment variable that names the asset folder.
inline constexpr const char* Assets_Env_Var = "BRAMBLEWAY_ASSETS";

struct AssetRootResult {
  std::filesystem::path root;  ///< empty on error
  std::string from;   ///< which rule chose it: "--assets", the variable, "installed", "source"
  std::string error;  ///< why nothing was chosen
  bool Ok() const { return error.empty(); }
};

/// True when `dir` holds the folders every asset tree has (data/, templates/, ui/).
bool IsAssetTree(const std::filesystem::path& dir);

/// Applies the four rules above. `flag` is the --assets value when one was given; `env` the
/// variable's value (nullptr or empty: unset); `executable` the program's own path (empty:
/// skip rule 3). A flag or variable naming a missing folder or a folder that is not an asset
/// tree is an error, never passed over.
AssetRootResult FindAssetRoot(const std::optional<std::string>& flag, const char* env,
                              const std::filesystem::path& executable);

/// FindAssetRoot with this process's environment and executable.
AssetRootResult FindAssetRoot(const std::optional<std::string>& flag);

/// Fixes the process's asset folder (programs call this once at start, after FindAssetRoot).
void SetAssetRoot(const std::filesystem::path& root);

/// The process's asset folder. Before SetAssetRoot, the first call applies rules 2-4 (tests
/// and benchmarks); when none of them finds an asset tree, the source tree's folder is
/// returned anyway, so the files that are missing are named when they are opened.
const std::filesystem::path& AssetRoot();

/// AssetRoot() / relative.
std::filesystem::path AssetPath(std::string_view relative);

/// The assets/ folder of the source tree this program was built from (compiled into one file).
std::filesystem::path SourceTreeAssets();

}  // namespace bw::engine
