/*
 * Sets up the shared UI services on one object, then builds the quit and popup views from their
 * layouts. Damage is not fatal: each problem is logged, turns the result false, and the remaining
 * steps still run.
 */
#include "ui/UiFramework.h"

#include "ui/ColorSystem.h"
#include "ui/EscapeSystem.h"
#include "ui/ExitPopupView.h"
#include "ui/LayoutLoader.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/ToggleButtonSystem.h"

namespace bw {

bool InstallUiFramework(engine::Scene& scene, engine::GameObject* canvas,
                        const UiFrameworkOptions& options) {
  auto log = [&](const std::string& line) {
    // Calling an empty std::function throws, so a caller without a log is checked for here.
    if (options.log) options.log(line);
  };
  engine::GameObject& systems = scene.CreateObject("UiSystems");
  systems.AddComponent<EscapeSystem>();
  systems.AddComponent<ToggleButtonSystem>();
  systems.AddComponent<SpriteSystem>();
  auto& colors = systems.AddComponent<ColorSystem>();
  bool ok = true;
  std::string error;
  if (!colors.LoadFile((LayoutLoader::DefaultRoot() / "Colors.json").string(), &error)) {
    log("UI colours: " + error + " (built-in colours used)");
    ok = false;
  }
  static LayoutLoader loader;  // layouts are parsed once per process
  try {
    ExitPopupView& exit = loader.BuildView<ExitPopupView>(scene, "ExitPopupView", canvas);
    exit.quitApplication = options.quitApplication;
  } catch (const std::exception& e) {
    log(std::string("UI layout: ") + e.what());
    ok = false;
  }
  // Each view has its own try block, so a broken ExitPopupView layout does not keep PopupView from
  // being built.
  try {
    loader.BuildView<PopupView>(scene, "PopupView", canvas);
  } catch (const std::exception& e) {
    log(std::string("UI layout: ") + e.what());
    ok = false;
  }
  return ok;
}

}  // namespace bw
