#pragma once
// The entries of the home screen and whether each one's screen is in the game yet. An entry
// that is not built stays quiet: its introduction and its new-item mark are not shown and its
// button wears the locked colours. When a screen lands, flip its line here.
#include <array>
#include <string_view>

namespace bw {

struct HomeEntry {
  const char* name;  ///< the layout's button is "<name>Button"
  bool built;
};

inline constexpr std::array<HomeEntry, 14> Home_Entries = {{
    {"Achievement", true},
    {"DailyReward", true},
    {"Setting", true},
    {"Adventure", true},
    {"DevildomInvasion", true},
    {"BossRush", true},
    {"Portal", true},
    {"Sorvik", true},
    {"Weapon", true},
    {"Equipment", true},
    {"Polymorph", true},
    {"Servant", true},
    {"Guild", true},
    {"Shop", true},
}};

/// Whether the entry named `name` leads to a screen of its own (false for unknown names).
constexpr bool IsHomeEntryBuilt(std::string_view name) {
  for (const HomeEntry& e : Home_Entries) {
    if (name == e.name) return e.built;
  }
  return false;
}

}  // namespace bw
