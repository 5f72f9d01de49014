#pragma once
// Draws the canvases of a scene and routes input to the UI: the pointer goes to the
// top-most UI part under it (canvas order, then tree order), walking up from that part's
// object to the first handler; what hits no UI goes to the field handler. The keyboard goes
// to the focused input field.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace bw::engine {

class GameObject;
class Canvas;
class IRenderer;
class TextureCache;
class InputField;
class IPointerHandler;

/// The UI pass of a frame and the UI's share of the input.
class UiSystem {
 public:
  /// Draws every visible canvas and remembers where each part was drawn for hit tests.
  void Draw(Scene& scene, IRenderer& renderer, TextureCache& textures, double time);
  /// Routes one input event; true when the UI used it.
  bool Dispatch(const InputEvent& event);

  /// Receives pointer events that hit no UI part (clicks on the battlefield).
  void SetFieldHandler(std::function<void(const InputEvent&)> handler) {
    fieldHandler = std::move(handler);
  }
  /// Told when text input should start or stop (an input field gained or lost focus).
  void SetTextInputSwitch(std::function<void(bool)> onOff) { textInputSwitch = std::move(onOff); }

  /// Gives the keyboard to `field` (nullptr: to nobody).
  void Focus(InputField* field);
  InputField* Focused() const;
  /// The object of the top-most UI part under `point`, as last drawn.
  GameObject* HitTest(Vec2 point) const;
  int DrawnParts() const { return drawnParts; }

 private:
  struct Hit {
    Ref<GameObject> object;
    RectF rect;
    RectF clip;
  };
  void DrawNode(GameObject& obj, const UiFrame& frame, const RectF& clip, bool canvasRoot);
  void PointerDown(const InputEvent& e);
  void PointerMove(const InputEvent& e);
  void PointerUp(const InputEvent& e);
  void Wheel(const InputEvent& e);
  bool Key(const InputEvent& e);

  std::vector<Hit> hits;
  Scene::ComponentList<Canvas> allCanvases;  // active or not, until the scene's tree changes
  std::vector<Canvas*> canvases;             // the visible ones, reused between frames
  IRenderer* renderer = nullptr;
  TextureCache* textures = nullptr;
  double time = 0;
  int drawnParts = 0;

  Ref<InputField> focused;
  std::function<void(const InputEvent&)> fieldHandler;
  std::function<void(bool)> textInputSwitch;

  // The press in progress.
  bool pressing = false;
  bool dragging = false;
  bool pressOnField = false;
  Ref<GameObject> pressObject;
  Ref<Component> pressHandler;
  Ref<Component> dragHandler;
  Vec2 pressPosition;
  Vec2 lastPosition;
};

}  // namespace bw::engine
