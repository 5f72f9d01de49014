/*
 * Builds the view and, only if that succeeds, connects the home entry, so a failed layout leaves
 * the entry as it was. The home screen has to exist by then, or the entry stays unconnected.
 */
#include "ui/BossRushScreens.h"

#include "ui/BossRushView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"

namespace bw {

bool BuildBossRushScreen(engine::Scene& scene, engine::GameObject& canvas,
                         const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  try {
    loader.BuildView<BossRushView>(scene, "BossRushView", &canvas);
  } catch (const std::exception& e) {
    if (log) log(std::string("UI layout: ") + e.what());
    return false;
  }
  if (HomeView* home = HomeView::Inst()) {
    home->SetEntryAction("BossRush", [] {
      if (BossRushView* view = BossRushView::Inst()) view->Open();
    });
  }
  return true;
}

}  // namespace bw
