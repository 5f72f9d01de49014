#pragma once
// Uploads shared bitmaps to a renderer once and hands out their texture handles; textures of
// bitmaps nobody holds any more are released.
#include <memory>
#include <unordered_map>

#include "engine/draw/Bitmap.h"
#include "engine/platform/IRenderer.h"

namespace bw::engine {

/// Bitmap -> texture handles for one renderer.
class TextureCache {
 public:
  explicit TextureCache(IRenderer& renderer) : renderer(&renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of `bitmap` (uploaded on first use); 0 for a missing or empty bitmap.
  TextureId Get(const std::shared_ptr<const Bitmap>& bitmap);
  /// Releases the textures whose bitmaps are gone.
  void Collect();
  IRenderer& Renderer() const { return *renderer; }
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Bitmap> bitmap;
    TextureId texture = 0;
  };
  IRenderer* renderer;
  std::unordered_map<const Bitmap*, Entry> entries;
};

}  // namespace bw::engine
