#pragma once
// Settings read from config.json in the data folder, with command-line overrides.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bw {

inline constexpr const char* Config_File_Name = "config.json";
/// The game's own backend on loopback (brambleway-server's default address).
inline constexpr const char* Default_Time_Source = "http://127.0.0.1:47730/";

/// Settings outside the saved records.
struct GameConfig {
  std::string timeSource = Default_Time_Source;  ///< address whose "date" header sets the clock
  /// The games service (accounts, cloud save, leaderboards); empty: the time source's server.
  std::string gamesService;
  /// Player ids whose anti-cheat flag was set in error ("bugUserIds"); empty by default.
  std::vector<std::string> bugUserIds;
  /// Pages the settings screen opens in the browser.
  std::string termsOfUseUrl = "https://brambleway.example/terms";
  std::string privacyPolicyUrl = "https://brambleway.example/privacy";
  std::string storeUrl = "https://brambleway.example/store";
};

struct GameConfigResult {
  GameConfig config;
  std::vector<std::string> warnings;  ///< problems with config.json; defaults were used for them
  std::string argumentError;          ///< a bad --time-source value (the caller should stop)
};

/// Reads <dataDir>/config.json ({"timeSource": "http://...", "gamesService", "termsOfUseUrl",
/// "privacyPolicyUrl", "storeUrl": addresses of the same kind}); a missing file gives the
/// defaults. A file that cannot be read, is not a JSON object or holds a bad value is never
/// changed: its problems become warnings and the defaults stand in. `timeSourceArg` (from
/// --time-source) wins over the file when it is a valid http or https address.
GameConfigResult LoadGameConfig(const std::filesystem::path& dataDir,
                                const std::optional<std::string>& timeSourceArg = std::nullopt);

}  // namespace bw
