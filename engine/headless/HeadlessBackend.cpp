/*
 * Hands out injected events first in, first out, and refuses to save pictures.
 */
#include "engine/headless/HeadlessBackend.h"

namespace bw::engine {

bool HeadlessBackend::PollEvent(InputEvent& event) {
  if (pending.empty()) return false;
  event = std::move(pending.front());
  pending.pop_front();
  return true;
}

// Counts and texts of a frame stay readable after EndFrame, until this call.
void HeadlessBackend::BeginFrame() { renderer.ResetFrame(); }

bool HeadlessBackend::SavePng(const Bitmap&, const std::string& path, std::string* error) {
  if (error) *error = "the headless backend draws nothing; no picture for " + path;
  return false;
}

Vec2 HeadlessBackend::WindowSize() const {
  return {float(Reference_Width), float(Reference_Height)};
}

}  // namespace bw::engine
