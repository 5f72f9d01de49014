/*
 * Runs the desktop window on SDL2: start-up, input, presentation and shutdown. Create() builds
 * everything into one Impl, whose destructor also cleans up after a failed start. PollEvent()
 * turns SDL events into engine input. Between BeginFrame() and EndFrame() drawing goes to a canvas
 * of fixed size, which EndFrame() scales into the window. Pointer positions and the canvas
 * placement both use a Viewport with the same keepAspect setting, so that input matches the
 * picture.
 */
#define SDL_MAIN_HANDLED
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "engine/headless/HeadlessAudio.h"
#include "engine/platform/StartupTimes.h"
#include "engine/platform/Viewport.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"

namespace bw::engine {

// Owns the SDL objects and the state shared by the backend's methods. Members may still be null
// when Create gives up early, which the destructor allows for.
struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlAudio> sdlAudio;
  HeadlessAudio silentAudio;
  bool keepAspect = false;
  bool ttfOn = false;
  bool imgOn = false;
  bool inFrame = false;
  bool presented = false;

  // The order matters: the canvas renderer holds textures made by sdlRenderer, so it goes first,
  // then the window renderer, then its window. Audio closes before the libraries shut down, and
  // SDL itself comes last.
  ~Impl() {
    renderer.reset();
    sdlAudio.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    if (imgOn) IMG_Quit();
    if (ttfOn) TTF_Quit();
    Mix_Quit();
    SDL_Quit();
  }

  // Without an open device callers get the silent implementation, so they need no null check.
  IAudio& Audio() { return sdlAudio ? static_cast<IAudio&>(*sdlAudio) : silentAudio; }

  // Where the canvas sits for pointer positions (window units).
  Viewport PointerViewport() const {
    int w = 0, h = 0;
    // SDL reports the mouse in window units, which on a high-DPI display differ from the output
    // pixels that EndFrame uses.
    SDL_GetWindowSize(window, &w, &h);
    return Viewport(w, h, keepAspect);
  }

  // Returns false for events the engine has no use for, and leaves out untouched in that case.
  bool Translate(const SDL_Event& e, InputEvent& out) const {
    auto pointer = [&](InputEventType type, int x, int y) {
      Viewport vp = PointerViewport();
      // Aims at the middle of the pixel: position 0 covers 0 to 1, so it becomes 0.5.
      Vec2 wp{float(x) + 0.5f, float(y) + 0.5f};
      out = InputEvent::Pointer(type, vp.WindowToReference(wp));
      out.onCanvas = vp.OnCanvas(wp);
      return true;
    };
    switch (e.type) {
      case SDL_QUIT:
        out = InputEvent::Window(InputEventType::CloseRequested);
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out = InputEvent::Window(InputEventType::FocusLost);
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out = InputEvent::Window(InputEventType::FocusGained);
            return true;
          case SDL_WINDOWEVENT_MINIMIZED:
            out = InputEvent::Window(InputEventType::Minimized);
            return true;
          case SDL_WINDOWEVENT_RESTORED:
            out = InputEvent::Window(InputEventType::Restored);
            return true;
          default:
            return false;
        }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Other mouse buttons are dropped, so a pointer press or release means the left button.
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        return pointer(
            e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
            e.button.x, e.button.y);
      case SDL_MOUSEMOTION:
        return pointer(InputEventType::PointerMove, e.motion.x, e.motion.y);
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The position is asked for separately, then pointer() fills in the event before the wheel
        // amount is added; the other way round the amount would be overwritten.
        SDL_GetMouseState(&x, &y);
        pointer(InputEventType::Wheel, x, y);
        float dy = e.wheel.preciseY;
        // With "natural" scrolling SDL marks the values as reversed; negating them restores the
        // usual sign, so a flipped -1.5 becomes 1.5.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        out.wheel = dy;
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        // Keys without a name cannot be told apart by the engine, which receives keys by name, so
        // they are dropped.
        if (!name || !*name) return false;
        out = InputEvent::Key(
            e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, name);
        // Set after the event is built, since the assignment above replaces the whole of out. Held
        // keys arrive as further KeyDown events with this flag.
        out.repeat = e.key.repeat != 0;
        return true;
      }
      case SDL_TEXTINPUT:
        out = InputEvent::Text(e.text.text);
        return true;
      default:
        return false;
    }
  }
};

// Sets things up in order of dependence: SDL, window, window renderer, canvas, then audio. Any
// failure before audio returns null, and the local impl releases what was already made.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options,
                                               std::string* error) {
  // The SDL message is read while impl still exists, before its destructor makes further SDL calls
  // that could replace it.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Needed because SDL_MAIN_HANDLED keeps SDL from wrapping main(); it must come before SDL_Init.
  SDL_SetMainReady();
  auto impl = std::make_unique<Impl>();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
  // A failed text or image library does not stop start-up; the flag makes sure only a started one
  // is shut down.
  impl->ttfOn = TTF_Init() == 0;
  if (!impl->ttfOn) SDL_Log("text: SDL_ttf did not start: %s", TTF_GetError());
  // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than a zero
  // result.
  impl->imgOn = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  impl->keepAspect = options.keepAspect;
  // The window's own surface (the first frame below, the software renderer) is written by
  // the CPU straight to the window; by default SDL would put an OpenGL renderer of its own
  // behind it, which costs what the accelerated renderer does and keeps ours from being
  // created. A value set in the environment still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A window meant for an OpenGL renderer is opened as one, so that creating the renderer
  // does not close and reopen it (which would lose the first frame); drivers without OpenGL
  // get a plain window.
  const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  auto openWindow = [&](Uint32 flags) {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(1, options.width), std::max(1, options.height), flags);
  };
  if (options.presentation != SdlPresentation::Software)
    impl->window = openWindow(windowFlags | SDL_WINDOW_OPENGL);
  // Serves both Software presentation, which skipped the OpenGL attempt, and a failed OpenGL
  // window.
  if (!impl->window) impl->window = openWindow(windowFlags);
  if (!impl->window) return fail("cannot open the window");
  SDL_SetWindowMinimumSize(impl->window, 320, 180);
  if (options.firstFrame) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(impl->window)) {
      const Color c = *options.firstFrame;
      SDL_FillRect(surface, nullptr,
                   SDL_MapRGB(surface->format, ToByte(c.r), ToByte(c.g), ToByte(c.b)));
      // Noted only when the colour really reached the window.
      if (SDL_UpdateWindowSurface(impl->window) == 0) NoteStartup("first-frame");
    }
  }
  // The window's renderer only scales the finished canvas to the window.
  if (options.presentation != SdlPresentation::Software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, flags);
    // Auto falls back to the CPU quietly; only an explicit wish for Accelerated is worth a
    // message.
    if (!impl->sdlRenderer && options.presentation == SdlPresentation::Accelerated) {
      SDL_Log("render: no accelerated renderer (%s); frames are scaled on the CPU", SDL_GetError());
    }
  }
  // Reached with Software presentation or when no accelerated renderer could be made.
  if (!impl->sdlRenderer)
    impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->sdlRenderer) return fail("cannot create a renderer");
  impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer);
  if (!impl->renderer->Ready()) return fail("cannot create the canvas");
  impl->renderer->SetAntiAlias(options.antiAlias);
  impl->renderer->SetPictureCache(options.pictureCache);
  // For measurements: the cache's budget in MiB.
  if (const char* budget = SDL_getenv("BW_PICTURE_BUDGET_MIB"); budget && std::atoi(budget) > 0)
    impl->renderer->Pictures().SetBudget(size_t(std::atoi(budget)) << 20);
  // Asks the renderer itself, because the options alone do not tell whether the fallback to
  // software was taken.
  const bool accelerated = options.presentation != SdlPresentation::Software && [&] {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(impl->sdlRenderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }();
  using Textures = SdlBackendOptions::Textures;
  // For example, Auto on a machine that fell back to the CPU gives false, while On gives true
  // there as well.
  impl->renderer->SetDrawWithTextures(options.textures == Textures::On ||
                                      (options.textures == Textures::Auto && accelerated));
  if (options.audio) {
    impl->sdlAudio = std::make_unique<SdlAudio>();
    // Dropping the object makes Impl::Audio() hand out the silent audio.
    if (!impl->sdlAudio->Open()) impl->sdlAudio.reset();
  }
  // SDL may begin with text input switched on; here it stays off until SetTextInput(true).
  SDL_StopTextInput();
  // The constructor is private, so make_unique cannot be used.
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
SdlBackend::~SdlBackend() {
  // Logged here because the picture statistics live in impl, which is destroyed after this body.
  if (const char* report = SDL_getenv("BW_PICTURE_REPORT"); report && *report == '1')
    SDL_Log("render: %s", PictureCacheReport().c_str());
}

IRenderer& SdlBackend::Renderer() { return *impl->renderer; }
IAudio& SdlBackend::Audio() { return impl->Audio(); }

// Skips events that Translate drops, so false means the queue is empty and not merely that one
// event was of no interest.
bool SdlBackend::PollEvent(InputEvent& event) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (impl->Translate(e, event)) return true;
  }
  return false;
}

void SdlBackend::BeginFrame() {
  impl->renderer->BeginCanvas();
  impl->inFrame = true;
}

void SdlBackend::EndFrame() {
  // Must come before the size query: when drawing with textures it makes the window the render
  // target again, and the size and the copy below refer to the current target.
  impl->renderer->EndCanvas();
  impl->inFrame = false;
  int w = 0, h = 0;
  // Output pixels, not window units, since the copy below works in pixels.
  SDL_GetRendererOutputSize(impl->sdlRenderer, &w, &h);
  Viewport vp(w, h, impl->keepAspect);
  const RectF& r = vp.CanvasRect();
  // Black bars only where the canvas leaves room (the canvas replaces what is under it).
  if (r.x > 0.0f || r.y > 0.0f || r.w < float(w) || r.h < float(h)) {
    SDL_SetRenderDrawColor(impl->sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(impl->sdlRenderer);
  }
  SDL_FRect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopyF(impl->sdlRenderer, impl->renderer->Canvas(), nullptr, &dst);
  SDL_RenderPresent(impl->sdlRenderer);
  // Start-up marks are set once, after the first complete frame was presented.
  if (!impl->presented) {
    impl->presented = true;
    NoteStartup("first-frame");
    NoteStartup("scene-frame");
  }
}

// Reads the canvas rather than the window, so the picture has the canvas size and no black bars.
// An empty bitmap means the read failed.
Bitmap SdlBackend::CaptureFrame() {
  Bitmap image;
  if (!impl->renderer->ReadCanvas(image)) return {};
  // The canvas alpha is what blending left behind; a picture of the screen is opaque.
  auto& bytes = image.Bytes();
  // Bytes run R, G, B, A, so alpha sits at 3, 7, 11 and so on.
  for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
  return image;
}

bool SdlBackend::SavePng(const Bitmap& image, const std::string& path, std::string* error) {
  return WritePng(image, path, error);
}

// Needs no further update: the viewport is built anew for each pointer event and each EndFrame.
void SdlBackend::SetKeepAspect(bool keep) { impl->keepAspect = keep; }
bool SdlBackend::KeepAspect() const { return impl->keepAspect; }

// In window units, the same ones PushWindowPointer takes.
Vec2 SdlBackend::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl->window, &w, &h);
  return {float(w), float(h)};
}

void SdlBackend::SetTextInput(bool on) {
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(impl->window, width, height);
}

void SdlBackend::PushWindowPointer(InputEventType type, Vec2 p) {
  SDL_Event e{};
  if (type == InputEventType::PointerMove) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(impl->window);
    // The fraction is cut off and Translate adds half a pixel: 10.7 is sent as 10 and read back as
    // 10.5.
    e.motion.x = int(p.x);
    e.motion.y = int(p.y);
  } else {
    e.type = type == InputEventType::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl->window);
    // Has to be the left button, or Translate would drop the event.
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == InputEventType::PointerDown ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(p.x);
    e.button.y = int(p.y);
  }
  SDL_PushEvent(&e);
}

std::string SdlBackend::DriverInfo() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl->sdlRenderer, &info);
  const char* video = SDL_GetCurrentVideoDriver();
  // Either name can be null, for instance when the query fails; a question mark then takes its
  // place.
  return std::string(video ? video : "?") + "/" + (info.name ? info.name : "?");
}

std::string SdlBackend::FontPath() const {
  return impl->renderer->Text().FontPath(FontWeight::Regular);
}

bool SdlBackend::Accelerated() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(impl->sdlRenderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

bool SdlBackend::DrawsWithTextures() const { return impl->renderer->DrawsWithTextures(); }

const PictureCacheStats& SdlBackend::PictureStats() const {
  return impl->renderer->Pictures().Stats();
}

void SdlBackend::SetPictureCache(bool on) { impl->renderer->SetPictureCache(on); }

std::string SdlBackend::PictureCacheReport() const {
  const PictureCacheStats& st = impl->renderer->Pictures().Stats();
  // Every lookup is a hit or a miss: 3 hits and 1 miss make 4 drawn and 75.0% from the cache. With
  // no lookups the share is given as 0 instead of dividing by zero.
  const uint64_t asked = st.hits + st.misses;
  char line[256];
  // snprintf cuts the text to the buffer if it grows too long; 1048576 converts bytes to MiB.
  std::snprintf(
      line, sizeof line,
      "pictures: %llu drawn, %.1f%% from the cache; %zu kept in %.1f MiB (peak %.1f "
      "MiB of %.0f), %llu made, %llu dropped, %llu turned away",
      static_cast<unsigned long long>(asked), asked ? 100.0 * double(st.hits) / double(asked) : 0.0,
      st.pictures, double(st.bytes) / 1048576.0, double(st.peakBytes) / 1048576.0,
      double(impl->renderer->Pictures().Budget()) / 1048576.0,
      static_cast<unsigned long long>(st.stored), static_cast<unsigned long long>(st.evicted),
      static_cast<unsigned long long>(st.turnedAway));
  return line;
}

}  // namespace bw::engine
