// bw-art-sheet: draws contact sheets of the game's art (every figure, its frames, every map
// and every effect) with the SDL backend and writes them as PNG pages.
//   SDL_VIDEODRIVER=dummy bw-art-sheet [--out DIR] [--page NAME] [--no-picture-cache]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "tools/ArtSheetPages.h"

using namespace bw;
using namespace bw::engine;

namespace {

/// Draws figures straight onto the canvas through one reusable sprite object.
class SheetPainter final : public ArtCanvas {
 public:
  // Holds references to the renderer and the texture cache, which must outlive the painter.
  // Figures and pictures have separate objects, so the scale set for a figure does not reach a
  // picture.
  SheetPainter(IRenderer& renderer, TextureCache& textures)
      : renderer_(renderer), textures_(textures), scene_("ArtSheet") {
    GameObject& cam = scene_.CreateObject("Camera");
    camera_ = &cam.AddComponent<Camera>();
    stamp_ = &scene_.CreateObject("Stamp");
    sprite_ = &stamp_->AddComponent<SpriteRenderer>();
    icon_ = &scene_.CreateObject("Icon");
    iconSprite_ = &icon_->AddComponent<SpriteRenderer>();
  }

  void Fill(const RectF& rect, Color color, float radius) override {
    renderer_.FillRoundedRect(rect, radius, color);
  }
  void Label(const std::string& text, const RectF& box, float size, Color color) override {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    renderer_.DrawText(text, box, style);
  }
  void Clip(std::optional<RectF> clip) override { renderer_.SetClip(clip); }
  void Figure(const ArtFigure& figure, int frame, Vec2 canvasOrigin, float pixelsPerUnit,
              bool showWeapons, bool flip) override {
    // The same sprite serves each call and is drawn at once, so parts, flip, position and scale
    // must all be set before Draw, or the previous figure's would still apply.
    sprite_->parts = figure.BuildFrame(frame, showWeapons);
    sprite_->flipX = flip;
    // Draw goes through the camera, so the canvas point is first turned into the world point that
    // the camera shows there.
    const Vec3 world = camera_->ScreenToWorld(canvasOrigin);
    stamp_->GetTransform().SetPosition({world.x, world.y, 0});
    // The camera already applies its own pixels per unit, so only the ratio is left: 50 asked of a
    // camera at 100 gives 0.5.
    const float s = pixelsPerUnit / camera_->PixelsPerUnit();
    stamp_->GetTransform().SetLocalScale({s, s, 1});
    sprite_->Draw({renderer_, textures_, *camera_});
  }
  void Picture(const Bitmap& image, const RectF& box) override {
    // The sprite shares ownership of a copy, so the caller's image may be destroyed after the
    // call.
    iconSprite_->bitmap = std::make_shared<const Bitmap>(image);
    const Vec3 world = camera_->ScreenToWorld(box.Center());
    icon_->GetTransform().SetPosition({world.x, world.y, 0});
    iconSprite_->size = {box.w / camera_->PixelsPerUnit(), box.h / camera_->PixelsPerUnit()};
    iconSprite_->Draw({renderer_, textures_, *camera_});
  }

 private:
  IRenderer& renderer_;
  TextureCache& textures_;
  Scene scene_;
  Camera* camera_ = nullptr;
  GameObject* stamp_ = nullptr;
  SpriteRenderer* sprite_ = nullptr;
  GameObject* icon_ = nullptr;
  SpriteRenderer* iconSprite_ = nullptr;
};

}  // namespace

// Returns 0 when the chosen pages were written, 2 for a wrong command line or a page name that
// matches nothing, and 1 when the backend, the art or a save fails. The first failure ends the
// run; PNGs already written stay.
int main(int argc, char** argv) {
  std::string outDir = "build/art-sheet";
  std::string only;
  bool pictureCache = true;
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value fails the i + 1 test and falls through to the usage
    // text.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      outDir = argv[++i];
    } else if (!std::strcmp(argv[i], "--page") && i + 1 < argc) {
      only = argv[++i];
    } else if (!std::strcmp(argv[i], "--no-picture-cache")) {
      pictureCache = false;
    } else {
      std::fprintf(stderr, "usage: bw-art-sheet [--out DIR] [--page NAME] [--no-picture-cache]\n");
      return 2;
    }
  }
  // The 0 keeps a value already set in the environment. This must come before the backend is
  // created, since SDL chooses its video driver when it starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlBackendOptions options;
  options.vsync = false;
  options.audio = false;
  options.title = "bw-art-sheet";
  options.pictureCache = pictureCache;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  if (!backend) {
    std::fprintf(stderr, "bw-art-sheet: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  try {
    ArtLibrary& library = ArtLibrary::Global();
    // Declared after the backend and before the painter, so destruction runs the other way and no
    // reference outlives its target.
    TextureCache textures(backend->Renderer());
    SheetPainter painter(backend->Renderer(), textures);
    int written = 0;
    for (const ArtSheetPage& page : ArtSheetPages(library)) {
      if (!only.empty() && page.name != only) continue;
      backend->BeginFrame();
      backend->Renderer().Clear(Color::Rgb8(0x24, 0x28, 0x34));
      page.draw(painter);
      // Lifts any clip the page left on, so it cannot cut the next page.
      backend->Renderer().SetClip(std::nullopt);
      backend->EndFrame();
      const std::string path = outDir + "/" + page.name + ".png";
      if (!backend->SavePng(backend->CaptureFrame(), path, &error)) {
        std::fprintf(stderr, "bw-art-sheet: %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
      ++written;
    }
    // Without --page at least the hero page is written or main has already returned, so zero means
    // the name matched nothing.
    if (written == 0) {
      std::fprintf(stderr, "bw-art-sheet: no page named \"%s\"\n", only.c_str());
      return 2;
    }
  } catch (const ArtError& e) {
    std::fprintf(stderr, "bw-art-sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
