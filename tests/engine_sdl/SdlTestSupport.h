#pragma once
// Shared set-up for the SDL backend tests: a backend on the dummy video driver and pixel
// helpers for frames read back from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/sdl/SdlBackend.h"

namespace bw::engine::testing_sdl {

inline std::unique_ptr<SdlBackend> MakeBackend(bool audio = false) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (audio) setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlBackendOptions options;
  options.vsync = false;
  options.audio = audio;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

/// Pixels in the rectangle that differ from `background`.
inline int InkPixels(const Bitmap& image, int x0, int y0, int w, int h, Rgba8 background) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (!Near(image.At(x, y), background, 24)) ++n;
    }
  }
  return n;
}

}  // namespace bw::engine::testing_sdl
