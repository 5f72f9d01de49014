#include "engine/platform/Viewport.h"

namespace bw::engine {

namespace {
// The 16:9 ratio as a single-precision constant, as the picture-fitting rule uses it.
constexpr float Aspect_16_9 = 1.7777778f;
}  // namespace

Viewport::Viewport(int windowWidth, int windowHeight, bool keepAspect) {
  float w = windowWidth > 0 ? float(windowWidth) : 1.0f;
  float h = windowHeight > 0 ? float(windowHeight) : 1.0f;
  if (!keepAspect) {
    canvas = {0, 0, w, h};
    return;
  }
  // Fractions of the window as a camera viewport: r >= 1 means a wider window.
  float r = (w / h) / Aspect_16_9;
  if (r >= 1.0f) {
    float fw = 1.0f / r;
    canvas = {(1.0f - fw) / 2.0f * w, 0.0f, fw * w, h};
  } else {
    canvas = {0.0f, (1.0f - r) / 2.0f * h, w, r * h};
  }
}

Vec2 Viewport::WindowToReference(Vec2 p) const {
  return {(p.x - canvas.x) * float(Reference_Width) / canvas.w,
          (p.y - canvas.y) * float(Reference_Height) / canvas.h};
}

Vec2 Viewport::ReferenceToWindow(Vec2 p) const {
  return {canvas.x + p.x * canvas.w / float(Reference_Width),
          canvas.y + p.y * canvas.h / float(Reference_Height)};
}

bool Viewport::OnCanvas(Vec2 p) const { return canvas.Contains(p); }

}  // namespace bw::engine
