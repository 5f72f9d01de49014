#pragma once
// The desktop backend: an SDL2 window (resizable, 1280x720 at start), SDL_Renderer drawing,
// SDL2_ttf text and SDL2_mixer sound. This header does not include SDL, so the game's
// start-up code can create the backend without seeing SDL.
#include <memory>
#include <optional>
#include <string>

#include "engine/draw/PictureCache.h"
#include "engine/platform/IBackend.h"

namespace bw::engine {

/// How finished frames reach the window: `Software` scales the canvas on the CPU, `Accelerated`
/// with the graphics card (and falls back to `Software`, with a message, where there is
/// none); `Auto` takes the card when there is one.
enum class SdlPresentation { Auto, Software, Accelerated };

/// How the window and devices are set up.
struct SdlBackendOptions {
  SdlPresentation presentation = SdlPresentation::Auto;
  std::string title = "Brambleway";
  int width = Reference_Width;
  int height = Reference_Height;
  bool keepAspect = false;
  bool vsync = true;
  bool audio = true;
  bool antiAlias = true;
  /// Shapes that stay the same are drawn from cached pictures; off draws every shape live
  /// each frame (the slower reference).
  bool pictureCache = true;
  /// Whether cached pictures are drawn as textures by the window's renderer: `Auto` when it
  /// is a graphics card's (not with `Software` presentation), `On` on any renderer (SDL's
  /// own software one included, for tests), `Off` never. Screenshots of a frame drawn with
  /// textures are read back from the window's renderer.
  enum class Textures { Auto, Off, On } textures = Textures::Auto;
  /// A colour painted into the window the moment it opens, before the renderer and the fonts
  /// are set up (they take a while under some drivers), so that something shows at once.
  std::optional<Color> firstFrame;
};

/// The SDL2 implementation of IBackend. Only one may exist at a time.
class SdlBackend final : public IBackend {
 public:
  /// Opens the window and the devices; null (with `error` filled) when there is no video.
  /// Missing audio is not an error: the backend then plays silently.
  static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  IRenderer& Renderer() override;
  IAudio& Audio() override;
  bool PollEvent(InputEvent& event) override;
  void BeginFrame() override;
  void EndFrame() override;
  Bitmap CaptureFrame() override;
  bool SavePng(const Bitmap& image, const std::string& path, std::string* error) override;
  void SetKeepAspect(bool keep) override;
  bool KeepAspect() const override;
  Vec2 WindowSize() const override;
  void SetTextInput(bool on) override;
  bool Draws() const override { return true; }

  /// Resizes the window (tests and tools).
  void SetWindowSize(int width, int height);
  /// Puts a mouse event at a window position into SDL's own queue, so it goes through the
  /// same translation as a real one (tests).
  void PushWindowPointer(InputEventType type, Vec2 windowPosition);
  /// The name of the SDL video driver and renderer in use.
  std::string DriverInfo() const;
  /// Whether frames reach the window through the graphics card.
  bool Accelerated() const;
  /// Whether cached pictures are drawn as textures of the window's renderer.
  bool DrawsWithTextures() const;
  /// The font file used for regular text ("" when none was found).
  std::string FontPath() const;
  /// How the picture cache has done so far: hits, misses, pictures kept and their bytes.
  std::string PictureCacheReport() const;
  const PictureCacheStats& PictureStats() const;
  /// Switches the picture cache on or off (off empties it).
  void SetPictureCache(bool on);

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

/// Reads a PNG file (via SDL2_image) as an RGBA image.
std::optional<Bitmap> LoadPng(const std::string& path, std::string* error);
/// Writes an RGBA image as PNG (via SDL2_image).
bool WritePng(const Bitmap& image, const std::string& path, std::string* error);

}  // namespace bw::engine
