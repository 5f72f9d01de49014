#pragma once
// Small readers shared by the UI data files: colours as "#rrggbb(aa)" texts, reading a
// JSON file with errors that name the file, and JSON paths for error messages.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace bw::uijson {

/// "#rrggbb" or "#rrggbbaa" (case-insensitive); nullopt for anything else.
std::optional<engine::Color> ParseColor(std::string_view text);
/// The colour as "#rrggbbaa".
std::string FormatColor(const engine::Color& color);
/// Parses a whole file; nullopt with `error` = "path: reason" when it cannot.
std::optional<nlohmann::json> ReadFile(const std::string& path, std::string* error);
/// A JSON pointer step: `base` + "/" + key, with "~" and "/" escaped.
std::string Child(const std::string& base, std::string_view key);
std::string Child(const std::string& base, size_t index);

}  // namespace bw::uijson
