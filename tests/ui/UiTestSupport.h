#pragma once
// A scene with the back-key registry, and the popup view built from its layout.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "ui/EscapeSystem.h"
#include "ui/LayoutLoader.h"
#include "ui/PopupView.h"

namespace bw::test {

/// A scene holding an EscapeSystem; views are added by the tests.
struct UiScene {
  engine::Scene scene{"Main"};
  EscapeSystem* escape = nullptr;

  UiScene() { escape = &scene.CreateObject("EscapeSystem").AddComponent<EscapeSystem>(); }

  /// Releases the back key and runs a frame.
  void Back() {
    escape->BackKeyReleased();
    scene.Tick(1.0f / 60);
  }
};

/// The game's popup view, built from its layout file.
inline PopupView& MakePopupView(engine::Scene& scene) {
  static LayoutLoader* loader = new LayoutLoader();  // kept for the process: layouts are cached
  return loader->BuildView<PopupView>(scene, "PopupView");
}

}  // namespace bw::test
