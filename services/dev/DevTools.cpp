/*
 * Builds the three developer views under one canvas and hands them the input, backend and data
 * folder they work with. A layout that throws ends the build there, so the views after it are not
 * made and the caller gets false.
 */
#include "services/dev/DevTools.h"

#include <exception>

#include "services/dev/FPSDisplay.h"
#include "services/dev/ScreenShotSystem.h"
#include "services/dev/TestMode.h"
#include "ui/LayoutLoader.h"

namespace bw {

bool BuildDevTools(engine::Scene& scene, engine::GameObject& canvas,
                   const StartupContext& context) {
  static LayoutLoader loader;  // layouts are parsed once per process
  try {
    TestMode& test = loader.BuildView<TestMode>(scene, "TestMode", &canvas);
    test.input = context.input;
    loader.BuildView<FPSDisplay>(scene, "FPSDisplay", &canvas);
    ScreenShotSystem& shots =
        loader.BuildView<ScreenShotSystem>(scene, "ScreenShotSystem", &canvas);
    shots.input = context.input;
    shots.backend = context.backend;
    shots.dataFolder = context.dataDir;
  } catch (const std::exception& e) {
    // The log callback may be unset; the false result still reports the failure.
    if (context.log) context.log(std::string("UI layout: ") + e.what());
    return false;
  }
  return true;
}

}  // namespace bw
