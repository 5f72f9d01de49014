#pragma once
// The widget kinds the UI framework binds to, reached through a few small functions so the
// framework's behaviour does not depend on the widgets' drawing details.
// Until the drawing widgets exist these are minimal stand-ins with the same roles.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/platform/Geometry.h"
#include "engine/scene/Component.h"

namespace bw {

/// An icon or picture shown by an image widget; empty means "no sprite".
using Sprite = std::shared_ptr<const engine::Bitmap>;

/// The drawing surface of a view: while disabled, nothing below it is drawn or touched.
class UiCanvas : public engine::ClonableComponent<UiCanvas> {
 public:
  int sortingOrder = 0;
};

/// A label.
class UiText : public engine::ClonableComponent<UiText> {
 public:
  std::string text;
  engine::Color color = engine::Color::White();
};

/// A picture or flat panel with a colour.
class UiImage : public engine::ClonableComponent<UiImage> {
 public:
  Sprite sprite;
  engine::Color color = engine::Color::White();
};

/// A pressable area; Click() runs the listeners in the order they were added.
class UiButton : public engine::ClonableComponent<UiButton> {
 public:
  bool interactable = true;
  void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
  void Click() {
    if (!interactable) return;
    auto copy = listeners;  // a listener may add another
    for (auto& fn : copy) fn();
  }

 private:
  std::vector<std::function<void()>> listeners;
};

/// An outline effect drawn around a picture.
class UiOutline : public engine::ClonableComponent<UiOutline> {
 public:
  engine::Color color = engine::Color::Black();
};

inline void SetText(UiText& t, std::string text) { t.text = std::move(text); }
inline const std::string& GetText(const UiText& t) { return t.text; }
inline void SetColor(UiImage& image, engine::Color c) { image.color = c; }
inline engine::Color GetColor(const UiImage& image) { return image.color; }
inline void SetSprite(UiImage& image, Sprite sprite) { image.sprite = std::move(sprite); }
inline void AddClick(UiButton& button, std::function<void()> fn) {
  button.AddListener(std::move(fn));
}
/// The image that draws a button (on the button's own object).
inline UiImage* ButtonImage(const UiButton& button) { return button.GetComponent<UiImage>(); }

}  // namespace bw
