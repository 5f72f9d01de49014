#pragma once
// The shared colours of tabs, buttons, list items and texts. The values are scene data
// (assets/ui/Colors.json); the defaults here are the game's own palette.
#include <array>
#include <string>

#include "core/Enums.h"
#include "core/Singletons.h"
#include "engine/Geometry.h"
#include "engine/scene/Component.h"

namespace bw {

/// Scene singleton with the two-state colours and their lookups (true picks the first).
class ColorSystem : public engine::Component, public SimpleStaticMono<ColorSystem> {
 public:
  using Color = engine::Color;

  Color toggleEnableColorBlue = Color::Rgb8(0x25, 0x63, 0xc4);
  Color toggleDisableColorBlue = Color::Rgb8(0x2a, 0x3a, 0x5c);
  Color toggleEnableColorLightBlue = Color::Rgb8(0x2f, 0x6a, 0xa8);
  Color toggleDisableColorLightBlue = Color::Rgb8(0x3b, 0x55, 0x74);
  Color toggleDisableColorLightBlueLevelZero = Color::Rgb8(0x33, 0x3b, 0x47);
  Color toggleEnableColorGreen = Color::Rgb8(0x1f, 0x7a, 0x37);
  Color toggleDisableColorGreen = Color::Rgb8(0x2c, 0x4a, 0x36);
  Color toggleEnableColorGray = Color::Rgb8(0x8a, 0x93, 0xa3);
  Color toggleDisableColorGray = Color::Rgb8(0x45, 0x4a, 0x55);
  std::array<Color, 3> stageLevelBackColors = {
      Color::Rgb8(0x3a, 0x7d, 0x4f), Color::Rgb8(0x8a, 0x62, 0x2a), Color::Rgb8(0x8c, 0x2f, 0x3a)};
  Color textActiveColorGreen = Color::Rgb8(0x7c, 0xe8, 0x8c);
  Color textInactiveColorGreen = Color::Rgb8(0x7a, 0x84, 0x7c);
  Color allowAntiDPowerColor = Color::Rgb8(0x7c, 0xe8, 0x8c);
  Color notallowAntiDPowerColor = Color::Rgb8(0xf0, 0x5a, 0x5a);
  Color lockedBackColor = Color::Rgb8(0x2e, 0x33, 0x3d);
  Color lockedTextColor = Color::Rgb8(0x9a, 0xa2, 0xb0);

  Color GetToggleButtonColorBlue(bool enable) const {
    return enable ? toggleEnableColorBlue : toggleDisableColorBlue;
  }
  Color GetActiveColorLightBlue(bool enable) const {
    return enable ? toggleEnableColorLightBlue : toggleDisableColorLightBlue;
  }
  Color GetToggleButtonColorGreen(bool enable) const {
    return enable ? toggleEnableColorGreen : toggleDisableColorGreen;
  }
  Color GetToggleButtonColorGray(bool enable) const {
    return enable ? toggleEnableColorGray : toggleDisableColorGray;
  }
  Color GetActiveGreenColor(bool active) const {
    return active ? textActiveColorGreen : textInactiveColorGreen;
  }
  Color GetAllowDPowerColor(bool allow) const {
    return allow ? allowAntiDPowerColor : notallowAntiDPowerColor;
  }
  /// The locked look of an entry whose screen is not there yet: its back, or (true) its texts
  /// and icons.
  Color GetLockedColor(bool text) const { return text ? lockedTextColor : lockedBackColor; }
  /// The back colour of a difficulty level; levels outside 1..3 give the nearest one.
  Color GetStageLevelBackColor(StageLevelType level) const;

  /// Reads the colours from a JSON file of {field name: "#rrggbb" or "#rrggbbaa"}; fields
  /// not named keep their values. On any error nothing changes and `error` names the file
  /// and the JSON path.
  bool LoadFile(const std::string& path, std::string* error);
};

}  // namespace bw
