/*
 * Builds the game's settings from defaults, the JSON file in the data folder and an optional time
 * source argument, in that order of rising priority. The file is first loaded as text under a size
 * limit, then parsed, and its keys are handled one by one. A problem with the file adds a warning
 * and leaves the affected field at its default, so one bad key does not cost the others. A bad
 * argument is reported apart from the warnings, in argumentError.
 */
#include "core/GameConfig.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Http.h"

namespace bw {
namespace {

// Upper limit for the file, checked before it is read into memory: 65536 bytes still pass, 65537
// do not.
constexpr std::uintmax_t Max_Config_Bytes = std::uintmax_t{64} * 1024;

/// Reads the file into `text`; false with a warning when it exists but cannot be used.
bool ReadConfigText(const std::filesystem::path& file, std::string& text,
                    std::vector<std::string>& warnings) {
  std::error_code ec;
  // A missing file returns false without a warning, so the defaults apply silently.
  if (!std::filesystem::exists(file, ec)) return false;
  const std::string name = file.string();
  if (!std::filesystem::is_regular_file(file, ec)) {
    warnings.push_back(name + " is not a regular file; using the default settings");
    return false;
  }
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > Max_Config_Bytes) {
    warnings.push_back(name + " is larger than 64 KiB or unreadable; using the default settings");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Tests the input stream, not the buffer: inserting an empty file sets the fail bit on the
  // buffer only. An empty file thus gets through as empty text and is reported later as invalid
  // JSON.
  if (!in) {
    warnings.push_back(name + " cannot be read; using the default settings");
    return false;
  }
  text = buffer.str();
  return true;
}

/// A list of player-id texts; anything else is a warning and leaves the list empty.
void ReadBugUserIds(const std::string& name, const nlohmann::json& value,
                    GameConfigResult& result) {
  // One element that is not a string rejects the whole list; an empty array passes and adds
  // nothing.
  const bool texts = value.is_array() && std::all_of(value.begin(), value.end(),
                                                     [](const auto& v) { return v.is_string(); });
  if (!texts) {
    result.warnings.push_back(name + ": bugUserIds must be a list of texts; using none");
    return;
  }
  for (const auto& v : value) result.config.bugUserIds.push_back(v.get<std::string>());
}

}  // namespace

GameConfigResult LoadGameConfig(const std::filesystem::path& dataDir,
                                const std::optional<std::string>& timeSourceArg) {
  GameConfigResult result;
  const auto file = dataDir / Config_File_Name;
  const std::string name = file.string();
  std::string text;
  if (ReadConfigText(file, text, result.warnings)) {
    // With exceptions off, a syntax error yields a discarded value, which has to be tested before
    // the value is used.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
      result.warnings.push_back(name + " is not valid JSON; using the default settings");
    } else if (!json.is_object()) {
      result.warnings.push_back(name + " must hold a JSON object; using the default settings");
    } else {
      // The address settings and what stands in when one is bad.
      const struct {
        // The fallback is only wording for the warnings; the field itself already holds its
        // default and is left alone.
        const char* key;
        std::string GameConfig::*field;
        std::string fallback;
      } addresses[] = {
          {"timeSource", &GameConfig::timeSource, Default_Time_Source},
          {"gamesService", &GameConfig::gamesService, "the time source's server"},
          {"termsOfUseUrl", &GameConfig::termsOfUseUrl, result.config.termsOfUseUrl},
          {"privacyPolicyUrl", &GameConfig::privacyPolicyUrl, result.config.privacyPolicyUrl},
          {"storeUrl", &GameConfig::storeUrl, result.config.storeUrl},
      };
      for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const auto& value = item.value();
        if (key == "bugUserIds") {
          ReadBugUserIds(name, value, result);
          continue;
        }
        const auto* setting = std::find_if(std::begin(addresses), std::end(addresses),
                                           [&](const auto& a) { return key == a.key; });
        if (setting == std::end(addresses)) {
          result.warnings.push_back(name + ": unknown setting '" + key + "' ignored");
          continue;
        }
        if (!value.is_string()) {
          result.warnings.push_back(name + ": " + key + " must be a text; using " +
                                    setting->fallback);
          continue;
        }
        auto url = engine::ParseUrl(value.get<std::string>());
        if (!url.url) {
          result.warnings.push_back(name + ": " + key + ": " + url.error + "; using " +
                                    setting->fallback);
          continue;
        }
        // Reached only after the address has parsed; the text is stored as written in the file.
        result.config.*(setting->field) = value.get<std::string>();
      }
    }
  }
  // Runs after the file so that a valid argument overwrites its value. A bad one leaves timeSource
  // as it was.
  if (timeSourceArg) {
    auto url = engine::ParseUrl(*timeSourceArg);
    if (url.url) {
      result.config.timeSource = *timeSourceArg;
    } else {
      result.argumentError = "--time-source: " + url.error;
    }
  }
  return result;
}

}  // namespace bw
