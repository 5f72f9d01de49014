#pragma once
// The main loop: it binds a scene to a backend. Each frame: events (script, window) ->
// input dispatch (UI first, then the field) -> scene tick -> world and UI drawing ->
// present. The back key, the close request and pausing go to handlers the game sets.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/InputState.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiSystem.h"

namespace bw::engine {

class Scene;

/// How the loop runs.
struct ApplicationOptions {
  /// Fixed frame steps of `fastFrameDt`, as fast as the machine goes (scripted runs).
  bool fast = false;
  float fastFrameDt = 1.0f / 60.0f;
  /// Frames per second the loop waits for; 0 runs unthrottled.
  int targetFrameRate = 60;
  /// The longest frame the scene is told about (after a stall).
  float maxFrameDt = 0.1f;
  /// Where F12 screenshots go.
  std::string screenshotDir = ".";
};

/// The application loop of one process.
class Application final : public IScriptHost {
 public:
  explicit Application(IBackend& backend, ApplicationOptions options = {});
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The scene ticked and drawn from the next frame on (null: nothing).
  void SetScene(Scene* scene) { this->scene = scene; }
  Scene* CurrentScene() const { return scene; }

  /// Called when the back key (Escape) is released and no input field used it.
  void SetBackHandler(std::function<void()> handler) { backHandler = std::move(handler); }
  /// Called when the window is asked to close; without a handler the loop quits.
  void SetCloseHandler(std::function<void()> handler) { closeHandler = std::move(handler); }
  /// Called with true when the window loses focus or is minimised, false when it returns.
  void SetPauseHandler(std::function<void(bool)> handler) { pauseHandler = std::move(handler); }
  /// Called at the start of every frame with its length, before the scene ticks.
  void SetFrameHandler(std::function<void(float)> handler) { frameHandler = std::move(handler); }
  /// Plays a script from the next frame on; the loop quits when the script has run out.
  void SetScript(std::vector<ScriptCommand> commands);
  bool ScriptFinished() const { return !script || script->Finished(); }
  void SetTargetFrameRate(int fps) { options.targetFrameRate = fps; }
  /// In fast mode, frames are paced at `fastFrameDt` of real time while `waiting` says the game
  /// waits on something outside the loop (a server answer, a load on another thread): game
  /// time then passes no quicker than the outside world, so a script's waits line up with it.
  void SetOutsideWaitCheck(std::function<bool()> waiting) { outsideWait = std::move(waiting); }

  /// Runs frames until Quit; returns the exit code.
  int Run();
  /// Runs one frame of `dt` seconds; false once quitting.
  bool RunFrame(float dt);
  void Quit(int exitCode);
  bool Quitting() const { return quitting; }

  UiSystem& Ui() { return ui; }
  const InputState& Input() const { return input; }
  IBackend& Backend() { return backend; }
  TextureCache& Textures() { return textures; }
  /// Seconds of frame time given to the scene so far.
  double GameTime() const { return gameTime; }
  uint64_t FrameCount() const { return frames; }
  bool Paused() const { return paused; }

  /// Writes the frame last shown as PNG.
  bool SaveScreenshot(const std::string& path, std::string* error);

  // IScriptHost
  void InjectEvent(InputEvent event) override { injected.push_back(std::move(event)); }
  void RequestScreenshot(const std::string& path) override { screenshotRequests.push_back(path); }
  void Quit() override { Quit(0); }

 private:
  void HandleEvent(const InputEvent& e);
  void SetPaused(bool on);
  void DrawFrame();

  IBackend& backend;
  ApplicationOptions options;
  Scene* scene = nullptr;
  UiSystem ui;
  WorldRenderer world;
  TextureCache textures;
  InputState input;
  std::unique_ptr<ScriptRunner> script;
  std::deque<InputEvent> injected;
  std::vector<std::string> screenshotRequests;
  std::function<void()> backHandler;
  std::function<void()> closeHandler;
  std::function<void(bool)> pauseHandler;
  std::function<void(float)> frameHandler;
  std::function<bool()> outsideWait;
  double gameTime = 0;
  double realTime = 0;
  uint64_t frames = 0;
  bool quitting = false;
  int exitCode = 0;
  bool paused = false;
  bool minimized = false;
};

}  // namespace bw::engine
