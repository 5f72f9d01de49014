#pragma once
// Draws the sprites of a scene through its cameras, in sorting order.
#include <vector>

namespace bw::engine {

class Scene;
class TextureCache;
class IRenderer;
class SpriteRenderer;

/// The world pass of a frame.
class WorldRenderer {
 public:
  /// Clears to the first camera's background and draws every active sprite for each enabled
  /// camera in depth order. Returns the number of sprites drawn, or -1 when the scene has no
  /// enabled camera (then nothing was cleared or drawn).
  int Draw(Scene& scene, IRenderer& renderer, TextureCache& textures);

 private:
  std::vector<SpriteRenderer*> sprites;  // reused between frames
};

}  // namespace bw::engine
