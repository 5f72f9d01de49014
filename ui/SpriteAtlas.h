#pragma once
// A set of sprites looked up by name. Sprites are painted the first time they are asked
// for, by the painter of their family; a name no family knows gives no sprite.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/UiWidgets.h"

namespace bw {

/// Named sprites with lazy painting.
class SpriteAtlas {
 public:
  /// Paints the sprite of a name, or returns an empty sprite for a name it does not know.
  using Painter = std::function<Sprite(std::string_view name)>;

  SpriteAtlas() = default;
  explicit SpriteAtlas(Painter painter) : painter(std::move(painter)) {}

  /// The sprite of that name, or an empty one.
  Sprite GetSprite(std::string_view name);
  /// Adds or replaces a sprite.
  void Add(std::string name, Sprite sprite) { sprites[std::move(name)] = std::move(sprite); }
  size_t PaintedCount() const { return sprites.size(); }

 private:
  Painter painter;
  std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace bw
