#pragma once
// Small value types shared by the drawing and input interfaces: rectangles and colours (points
// are the Vec2 of engine/Math.h).
// Reference coordinates: origin at the top-left of the 1280x720 canvas, y grows downwards.
#include <algorithm>
#include <cstdint>

#include "engine/Math.h"

namespace bw::engine {

inline constexpr int Reference_Width = 1280;
inline constexpr int Reference_Height = 720;

/// An axis-aligned rectangle: top-left corner and size.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  constexpr float Right() const { return x + w; }
  constexpr float Bottom() const { return y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
  }
  /// The overlap of two rectangles; empty (w or h 0) when they do not meet.
  constexpr RectF Intersect(const RectF& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  constexpr bool operator==(const RectF&) const = default;
};

/// A colour of four components from 0 to 1 (red, green, blue, alpha), not premultiplied.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  /// From 8-bit components, e.g. Color::Rgb8(0x1c, 0x22, 0x3a).
  static constexpr Color Rgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Component-wise product (tinting).
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// A component from 0..1 to 0..255, clamped and rounded.
constexpr uint8_t ToByte(float v) {
  float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace bw::engine
