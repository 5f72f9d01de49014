#pragma once
// The widgets the UI framework binds to, and a few one-line helpers over them.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/draw/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bw {

/// An icon or picture shown by an image widget; empty means "no sprite".
using Sprite = std::shared_ptr<const engine::Bitmap>;

inline void SetText(engine::Text& t, std::string text) { t.text = std::move(text); }
inline const std::string& GetText(const engine::Text& t) { return t.text; }
inline void SetColor(engine::Image& image, engine::Color c) { image.color = c; }
inline void SetSprite(engine::Image& image, Sprite sprite) { image.bitmap = std::move(sprite); }
inline void AddClick(engine::Button& button, std::function<void()> fn) {
  button.AddListener(std::move(fn));
}
/// The image that draws a button (on the button's own object).
inline engine::Image* ButtonImage(const engine::Button& button) {
  return button.GetComponent<engine::Image>();
}

}  // namespace bw
