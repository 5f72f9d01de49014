#pragma once
// A platform backend: it owns the window (or none), the renderer and the audio device,
// delivers input events and presents finished frames.
#include <string>

#include "engine/draw/Bitmap.h"
#include "engine/platform/IAudio.h"
#include "engine/platform/IRenderer.h"
#include "engine/platform/InputEvent.h"

namespace bw::engine {

/// The window, drawing and sound of one run. One instance per process.
class IBackend {
 public:
  virtual ~IBackend() = default;

  virtual IRenderer& Renderer() = 0;
  virtual IAudio& Audio() = 0;
  /// Takes the next pending event; false when none is left.
  virtual bool PollEvent(InputEvent& event) = 0;
  /// Starts drawing a frame on the reference canvas.
  virtual void BeginFrame() = 0;
  /// Finishes the frame: scales the canvas to the window and shows it.
  virtual void EndFrame() = 0;
  /// The canvas as last drawn (after EndFrame: the frame just shown), 1280x720 RGBA.
  /// The headless backend returns an empty image.
  virtual Bitmap CaptureFrame() = 0;
  /// Writes an image as PNG; false (with `error` filled) when it could not be written or
  /// the backend has no image writer.
  virtual bool SavePng(const Bitmap& image, const std::string& path, std::string* error) = 0;
  /// true: the picture keeps 16:9 inside the window with black bars; false: it stretches.
  virtual void SetKeepAspect(bool keep) = 0;
  virtual bool KeepAspect() const = 0;
  /// The window's size in window pixels (the canvas size when there is no window).
  virtual Vec2 WindowSize() const = 0;
  /// Text input events are sent only while this is on (an input field has the focus).
  virtual void SetTextInput(bool on) = 0;
  /// Whether this backend draws for real (false on the headless backend).
  virtual bool Draws() const = 0;
};

}  // namespace bw::engine
