/*
 * Keeps one texture per bitmap, keyed by address and with only a weak reference, so the cache
 * keeps no bitmap alive; the renderer must outlive it, as the destructor still calls it.
 */
#include "engine/render/TextureCache.h"

namespace bw::engine {

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries) renderer->DestroyTexture(e.texture);
}

TextureId TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap) {
  if (!bitmap || bitmap->Empty()) return 0;
  auto it = entries.find(bitmap.get());
  if (it != entries.end()) {
    if (!it->second.bitmap.expired()) return it->second.texture;
    // A new bitmap at the address of a freed one.
    renderer->DestroyTexture(it->second.texture);
    entries.erase(it);
  }
  TextureId id = renderer->CreateTexture(*bitmap);
  entries[bitmap.get()] = {bitmap, id};
  return id;
}

void TextureCache::Collect() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.bitmap.expired()) {
      renderer->DestroyTexture(it->second.texture);
      // Erasing invalidates this iterator, so the loop goes on from the one returned.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bw::engine
