/*
 * Runs the game loop: Run picks each frame's time step, lets RunFrame do the frame and waits until
 * the next is due. Within a frame, the script and input come first, then the frame handler and the
 * scene's tick, then drawing and the requested screenshots, which so show the finished frame.
 * Events from the backend, the injected queue and the stop signal meet in HandleEvent, which
 * updates the input state before anything reacts to them. Quit only sets a flag, so the frame
 * under way is completed.
 */
#include "engine/runtime/Application.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/platform/StopSignal.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

Application::Application(IBackend& backend, ApplicationOptions options)
    : backend(backend), options(std::move(options)), textures(backend.Renderer()) {
  // `this->` is needed: a plain `backend` would name the constructor's parameter, which the lambda
  // does not capture.
  ui.SetTextInputSwitch([this](bool on) { this->backend.SetTextInput(on); });
}

Application::~Application() = default;

void Application::SetScript(std::vector<ScriptCommand> commands) {
  script = std::make_unique<ScriptRunner>(std::move(commands));
}

void Application::Quit(int code) {
  quitting = true;
  exitCode = code;
}

int Application::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quitting) {
    auto start = Clock::now();
    float dt =
        options.fast ? options.fastFrameDt : std::chrono::duration<float>(start - last).count();
    last = start;
    // After a stall the game advances by the cap only: with a cap of 0.1, a pause of 2 seconds
    // moves it on by 0.1.
    if (dt > options.maxFrameDt) dt = options.maxFrameDt;
    RunFrame(dt);
    if (options.fast) {
      // Fast mode does not sleep, except while `outsideWait` reports true; then each frame takes
      // at least `fastFrameDt` of real time.
      if (outsideWait && outsideWait()) {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(options.fastFrameDt)));
      }
      continue;
    }
    int fps = minimized ? 10 : options.targetFrameRate;
    // The wait counts from the frame's start, so its own work is included: at 60 the next frame is
    // due 16,666 microseconds after this one began, and a late frame does not sleep. A rate of 0
    // or less means no wait.
    if (fps > 0) std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 / fps));
  }
  return exitCode;
}

bool Application::RunFrame(float dt) {
  ++frames;
  realTime += dt;
  input.BeginFrame();
  // The pointer is routed by where things were last drawn: draw once before the first input.
  if (frames == 1 && scene) DrawFrame();
  // A stop signal closes the game as the window's close button does.
  if (TakeStopSignal() != 0) HandleEvent(InputEvent::Window(InputEventType::CloseRequested));
  if (script && !script->Finished()) {
    script->Step(*this, gameTime);
    // The run ends with its script, this frame drawn (a last screenshot taken) first.
    if (script->Finished()) Quit(exitCode);
  }
  InputEvent e;
  while (backend.PollEvent(e)) HandleEvent(e);
  while (!injected.empty()) {
    // The event is taken off the queue before it is handled, so a handler may inject more; those
    // are handled in this same loop.
    InputEvent next = std::move(injected.front());
    injected.pop_front();
    HandleEvent(next);
  }
  if (frameHandler) frameHandler(dt);
  if (scene) scene->Tick(dt);
  gameTime += dt;
  if (!minimized || !screenshotRequests.empty()) DrawFrame();
  for (const std::string& path : screenshotRequests) {
    std::string error;
    if (SaveScreenshot(path, &error)) {
      std::printf("screenshot: %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
  }
  screenshotRequests.clear();
  if (frames % 600 == 0) textures.Collect();
  return !quitting;
}

void Application::DrawFrame() {
  IRenderer& r = backend.Renderer();
  backend.BeginFrame();
  // A negative result means the world pass cleared nothing, so the canvas is cleared here before
  // the UI is drawn on it.
  if (!scene || world.Draw(*scene, r, textures) < 0) r.Clear(Color::Black());
  if (scene) ui.Draw(*scene, r, textures, realTime);
  backend.EndFrame();
}

void Application::HandleEvent(const InputEvent& e) {
  input.Apply(e);
  switch (e.type) {
    case InputEventType::CloseRequested:
      if (closeHandler) {
        closeHandler();
      } else {
        Quit(0);
      }
      return;
    case InputEventType::FocusLost:
      SetPaused(true);
      return;
    case InputEventType::Minimized:
      minimized = true;
      SetPaused(true);
      return;
    case InputEventType::FocusGained:
      SetPaused(false);
      return;
    case InputEventType::Restored:
      minimized = false;
      SetPaused(false);
      return;
    default:
      break;
  }
  // The key is taken before the UI sees it, and the repeat test gives one request per press.
  // RunFrame serves the request after drawing this frame.
  if (e.type == InputEventType::KeyDown && e.key == "F12" && !e.repeat) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    screenshotRequests.push_back(options.screenshotDir + "/brambleway-" + stamp + ".png");
    return;
  }
  // Escape goes back on release, and only if the UI did not use the event itself.
  bool used = ui.Dispatch(e);
  if (!used && e.type == InputEventType::KeyUp && e.key == "Escape" && backHandler) backHandler();
}

void Application::SetPaused(bool on) {
  // Losing focus and being minimised both pause, so a repeat is dropped here and `pauseHandler`
  // hears only real changes.
  if (paused == on) return;
  paused = on;
  if (pauseHandler) pauseHandler(on);
}

bool Application::SaveScreenshot(const std::string& path, std::string* error) {
  Bitmap frame = backend.CaptureFrame();
  if (frame.Empty()) {
    if (error) *error = "this backend draws nothing; no screenshot for " + path;
    return false;
  }
  return backend.SavePng(frame, path, error);
}

}  // namespace bw::engine
