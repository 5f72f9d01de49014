#pragma once
// Text helpers of the progression screens: localized texts through the game data, numbered
// "{0}" formats, and the colours of magic level texts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace bw {

/// The text of a localization key in the player's language (the key when nothing is loaded).
std::string FindText(std::string_view key);

/// Fills "{0}", "{1}", ... of `format` with the given texts; other braces stay as they are.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

/// Colours of magic level texts: white to level 25, cyan to 100, the awakened colour above.
struct LevelColors {
  static engine::Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static engine::Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static engine::Color Awakened() { return {1.0f, 0.240566f, 0.4345875f, 1.0f}; }
  /// The colour of a level text for level `level`.
  static engine::Color ForLevel(int64_t level) {
    return level > 100 ? Awakened() : level > 25 ? Cyan() : White();
  }
};

}  // namespace bw
