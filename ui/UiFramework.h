#pragma once
// Puts the UI framework into a scene: the back-key registry, the tab registry, the shared
// colours and icons, and the popup and quit views built from their layouts.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// What the framework needs from the application.
struct UiFrameworkOptions {
  /// Ends the application (the quit view's exit button).
  std::function<void()> quitApplication;
  /// Where the messages of damaged UI files go (the framework then runs with defaults).
  std::function<void(const std::string&)> log;
};

/// Creates "UiSystems" (EscapeSystem, ToggleButtonSystem, ColorSystem from Colors.json,
/// SpriteSystem) as a root object and builds PopupView and ExitPopupView under `canvas`
/// (or as roots). A layout that cannot be built is logged and left out; false then.
bool InstallUiFramework(engine::Scene& scene, engine::GameObject* canvas,
                        const UiFrameworkOptions& options);

}  // namespace bw
