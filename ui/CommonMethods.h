#pragma once
// Angle helpers in degrees.
#include <cmath>

namespace bw {

/// Pure functions on angles in degrees.
struct CommonMethods {
  /// The remainder of angle / 360 with the angle's sign, shifted by -360 when above 180:
  /// 190 gives -170, -190 stays -190.
  static float WrapAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
  }
  /// Non-negative angles unchanged; otherwise 360 - ((-angle) mod 360): -90 gives 270,
  /// -360 gives 360.
  static float UnwrapAngle(float angle) {
    if (angle >= 0.0f) return angle;
    return 360.0f - std::fmod(-angle, 360.0f);
  }
};

}  // namespace bw
