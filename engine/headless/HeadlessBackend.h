#pragma once
// The backend without window, sound or drawing, for tests, tools and scripted runs. Events
// are put in by code.
#include <deque>

#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/StartupTimes.h"

namespace bw::engine {

/// A backend whose input comes from InjectEvent and whose frames go nowhere.
class HeadlessBackend final : public IBackend {
 public:
  IRenderer& Renderer() override { return renderer; }
  IAudio& Audio() override { return audio; }
  bool PollEvent(InputEvent& event) override;
  void BeginFrame() override;
  void EndFrame() override {
    if (frames++ == 0) NoteStartup("first-frame");
  }
  Bitmap CaptureFrame() override { return {}; }
  bool SavePng(const Bitmap& image, const std::string& path, std::string* error) override;
  void SetKeepAspect(bool keep) override { keepAspect = keep; }
  bool KeepAspect() const override { return keepAspect; }
  Vec2 WindowSize() const override;
  void SetTextInput(bool on) override { textInput = on; }
  bool Draws() const override { return false; }

  /// Queues an event as if it came from the window.
  void InjectEvent(InputEvent event) { pending.push_back(std::move(event)); }
  HeadlessRenderer& Headless() { return renderer; }
  HeadlessAudio& HeadlessSound() { return audio; }
  int FrameCount() const { return frames; }
  bool TextInputOn() const { return textInput; }

 private:
  HeadlessRenderer renderer;
  HeadlessAudio audio;
  std::deque<InputEvent> pending;
  bool keepAspect = false;
  bool textInput = false;
  int frames = 0;
};

}  // namespace bw::engine
