#pragma once
// The game executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

/// What `brambleway` was asked to do.
struct GameOptions {
  std::string scriptPath;             ///< --script FILE: replay input, exit at its end
  bool headless = false;              ///< --headless: no window, no audio
  std::optional<uint64_t> seed;       ///< --seed N: every random draw fixed
  bool fast = false;                  ///< --fast: fixed steps as fast as the machine allows
  std::string dataDir;                ///< --data-dir DIR
  std::string timeSource;             ///< --time-source URL
  std::optional<std::string> assets;  ///< --assets DIR: the asset folder
  bool keepAspect = false;            ///< --keep-aspect: 16:9 with bars regardless of the setting
  std::string renderer = "auto";      ///< --renderer auto|software|accelerated
  bool pictureCache = true;           ///< --no-picture-cache: rasterise every shape every frame
  bool dev = false;                   ///< --dev: the developer tools (never in normal play)
  bool help = false;
};

struct GameOptionsResult {
  GameOptions options;
  std::string error;  ///< set when the arguments are wrong
  bool Ok() const { return error.empty(); }
};

GameOptionsResult ParseGameOptions(const std::vector<std::string>& args);
std::string GameUsage();

}  // namespace bw
