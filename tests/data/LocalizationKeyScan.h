#pragma once
// Collects the localization keys the game uses: string literals passed to
// FindLocalizationsText or marked with LocKey in the sources, and the key fields
// ("displayName", "locKey") of the JSON files under assets/.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bw::keyscan {

struct FoundKey {
  std::string key;
  std::string where;  // "file:line" or "file: path"
};

/// Keys in one source text.
std::vector<FoundKey> ScanSourceText(std::string_view text, const std::string& file);
/// Keys in one parsed JSON document.
std::vector<FoundKey> ScanJson(const nlohmann::json& doc, const std::string& file);
/// Keys of the whole tree: the game's source folders and assets/ (the localization table
/// itself excluded).
std::vector<FoundKey> ScanProject(const std::string& root);

}  // namespace bw::keyscan
