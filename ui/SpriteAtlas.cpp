/*
 * Serves sprites from the map and paints a missing one; empty results are not stored, so an
 * unknown name reaches the painter again on each request.
 */
#include "ui/SpriteAtlas.h"

namespace bw {

Sprite SpriteAtlas::GetSprite(std::string_view name) {
  if (auto it = sprites.find(name); it != sprites.end()) return it->second;
  if (!painter) return nullptr;
  Sprite made = painter(name);
  if (made) sprites.emplace(std::string(name), made);
  return made;
}

}  // namespace bw
