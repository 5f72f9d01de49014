/*
 * Builds the invasion screen below the canvas and, only if that worked, hooks it to the home
 * screen's entry; a missing home screen is skipped and still counts as success.
 */
#include "ui/InvasionScreens.h"

#include "ui/DevildomInvasionView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"

namespace bw {

bool BuildInvasionScreens(engine::Scene& scene, engine::GameObject& canvas,
                          const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  try {
    loader.BuildView<DevildomInvasionView>(scene, "DevildomInvasionView", &canvas);
  } catch (const std::exception& e) {
    if (log) log(std::string("UI layout: ") + e.what());
    return false;
  }
  if (HomeView* home = HomeView::Inst()) {
    home->SetEntryAction("DevildomInvasion", [] {
      // Looked up at each use rather than captured, so no pointer to the view is kept.
      if (DevildomInvasionView* view = DevildomInvasionView::Inst()) view->Open();
    });
  }
  return true;
}

}  // namespace bw
