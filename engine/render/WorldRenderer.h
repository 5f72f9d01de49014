#pragma once
// Draws the sprites of a scene through its cameras, in sorting order. Shape sprites go to the
// renderer as cached pictures; sprites that have looked the same and stood still for a while
// and follow one another in the drawing order (the layers of a map, a resting backdrop) are
// one picture together, so the canvas is copied over once where they overlap. Moving sprites
// are drawn on the nearest whole pixel; still ones where they are.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace bw::engine {

class Camera;
class TextureCache;
class IRenderer;

/// The world pass of a frame.
class WorldRenderer {
 public:
  /// How many frames a sprite must stay the same before it joins its neighbours' picture.
  static constexpr int Still_Frames = 60;

  /// Clears to the first camera's background and draws every active sprite for each enabled
  /// camera in depth order. Returns the number of sprites drawn, or -1 when the scene has no
  /// enabled camera (then nothing was cleared or drawn).
  int Draw(Scene& scene, IRenderer& renderer, TextureCache& textures);

 private:
  void DrawOne(const SpriteDrawContext& ctx, size_t index);
  /// Draws sprites [from, to) as one picture; false when the renderer draws them one by one.
  bool DrawGroup(const SpriteDrawContext& ctx, size_t from, size_t to);

  struct Still {
    uint64_t key = 0;
    Vec2 anchor;
    int frames = 0;
    uint64_t seen = 0;
  };
  Scene::ComponentList<Camera> allCameras;  // active or not, until the scene's tree changes
  Scene::ComponentList<SpriteRenderer> allSprites;
  std::vector<SpriteRenderer*> sprites;  // reused between frames
  std::vector<SpriteRenderer*> visible;  // of one camera
  std::vector<std::optional<SpritePicture>> pictures;
  std::vector<bool> still;
  // Per sprite and camera: how long it has looked the same.
  std::unordered_map<uint64_t, Still> stillness;
  uint64_t frame = 0;
};

}  // namespace bw::engine
