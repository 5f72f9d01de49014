/*
 * Creates canvases, panels and buttons in a scene and drives them without a real window. The
 * builders return references to what they added, so calls can be nested by passing one result as
 * the next parent. The harness then draws the scene and sends pointer events to it.
 */
#pragma once
// Builders for UI tests: a scene with a canvas and helpers that add panels and buttons.
#include <memory>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace bw::engine::testing_ui {

inline GameObject& AddCanvas(Scene& scene, const std::string& name, int order) {
  GameObject& obj = scene.CreateObject(name);
  // A canvas with a higher order lies above the others and gets the pointer first.
  obj.AddComponent<Canvas>().sortingOrder = order;
  return obj;
}

// The rectangle is measured from the parent's top-left corner, not from the screen's.
inline GameObject& AddPanel(Scene& scene, GameObject& parent, const std::string& name, RectF r) {
  GameObject& obj = scene.CreateObject(name, &parent);
  obj.AddComponent<RectTransform>().SetTopLeft(r.x, r.y, r.w, r.h);
  obj.AddComponent<Image>();
  return obj;
}

// The listener keeps the raw pointer, so the counter must not be null and must outlive any click
// on the button.
inline Button& AddButton(Scene& scene, GameObject& parent, const std::string& name, RectF r,
                         int* clicks) {
  GameObject& obj = AddPanel(scene, parent, name, r);
  Button& b = obj.AddComponent<Button>();
  b.AddListener([clicks] { ++*clicks; });
  return b;
}

/// A UI system drawn with the headless renderer.
struct UiHarness {
  // The backend must stay declared before the textures, whose initializer uses its renderer.
  HeadlessBackend backend;
  TextureCache textures{backend.Renderer()};
  UiSystem ui;

  void Draw(Scene& scene) { ui.Draw(scene, backend.Renderer(), textures, 0.0); }
  // Sends press and release at one point without drawing, so call Draw first.
  void Click(Vec2 p) {
    ui.Dispatch(InputEvent::Pointer(InputEventType::PointerDown, p));
    ui.Dispatch(InputEvent::Pointer(InputEventType::PointerUp, p));
  }
};

}  // namespace bw::engine::testing_ui
