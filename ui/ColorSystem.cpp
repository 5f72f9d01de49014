/*
 * Picks the back colour of a stage level and loads the UI colours from a JSON file. LoadFile finds
 * the member for each key in a table of names, gathers the parsed colours aside and assigns them
 * only after the whole file has passed. A file with an error therefore changes no colour, and
 * colours a good file doesn't name keep their values.
 */
#include "ui/ColorSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/UiJson.h"

namespace bw {

// Levels count from 1: level 2 reads index 1. Values outside the range take the first or last
// colour instead of reading past the array.
engine::Color ColorSystem::GetStageLevelBackColor(StageLevelType level) const {
  int index = std::clamp(static_cast<int>(level) - 1, 0, int(stageLevelBackColors.size()) - 1);
  return stageLevelBackColors[size_t(index)];
}

bool ColorSystem::LoadFile(const std::string& path, std::string* error) {
  using Field = Color ColorSystem::*;
  // A colour can be loaded only if it is listed here; any other key, apart from the level array,
  // fails the file.
  static const std::vector<std::pair<const char*, Field>> fields = {
      {"toggleEnableColorBlue", &ColorSystem::toggleEnableColorBlue},
      {"toggleDisableColorBlue", &ColorSystem::toggleDisableColorBlue},
      {"toggleEnableColorLightBlue", &ColorSystem::toggleEnableColorLightBlue},
      {"toggleDisableColorLightBlue", &ColorSystem::toggleDisableColorLightBlue},
      {"toggleDisableColorLightBlueLevelZero", &ColorSystem::toggleDisableColorLightBlueLevelZero},
      {"toggleEnableColorGreen", &ColorSystem::toggleEnableColorGreen},
      {"toggleDisableColorGreen", &ColorSystem::toggleDisableColorGreen},
      {"toggleEnableColorGray", &ColorSystem::toggleEnableColorGray},
      {"toggleDisableColorGray", &ColorSystem::toggleDisableColorGray},
      {"textActiveColorGreen", &ColorSystem::textActiveColorGreen},
      {"textInactiveColorGreen", &ColorSystem::textInactiveColorGreen},
      {"allowAntiDPowerColor", &ColorSystem::allowAntiDPowerColor},
      {"notallowAntiDPowerColor", &ColorSystem::notallowAntiDPowerColor},
      {"lockedBackColor", &ColorSystem::lockedBackColor},
      {"lockedTextColor", &ColorSystem::lockedTextColor},
  };
  auto doc = uijson::ReadFile(path, error);
  if (!doc) return false;
  auto fail = [&](const std::string& where, const std::string& why) {
    if (error) *error = path + ": " + where + ": " + why;
    return false;
  };
  if (!doc->is_object()) return fail("/", "expected an object of colours");
  // Everything is read first and applied only when the whole file is good.
  std::vector<std::pair<Field, Color>> pending;
  // Starts as a copy, so a file without the level array writes the same colours back.
  std::array<Color, 3> levels = stageLevelBackColors;
  // A value that isn't a string gives nullopt, like an unreadable colour, because get would throw
  // on it.
  auto read = [](const nlohmann::json& v) {
    return v.is_string() ? uijson::ParseColor(v.get<std::string>()) : std::nullopt;
  };
  for (const auto& [key, value] : doc->items()) {
    std::string where = uijson::Child("", key);
    if (key == "stageLevelBackColors") {
      if (!value.is_array() || value.size() != levels.size()) {
        return fail(where, "expected an array of 3 colours");
      }
      for (size_t i = 0; i < value.size(); ++i) {
        auto c = read(value[i]);
        if (!c) return fail(uijson::Child(where, i), "expected a colour like \"#2f7de1\"");
        levels[i] = *c;
      }
      // The array has no entry in the table, so going on to the lookup would refuse it as unknown.
      continue;
    }
    auto field =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return key == f.first; });
    if (field == fields.end()) return fail(where, "unknown colour name");
    auto c = read(value);
    if (!c) return fail(where, "expected a colour like \"#2f7de1\"");
    pending.emplace_back(field->second, *c);
  }
  // Nothing from here on can reject the file.
  for (const auto& [field, color] : pending) this->*field = color;
  stageLevelBackColors = levels;
  return true;
}

}  // namespace bw
