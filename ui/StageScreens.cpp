/*
 * Builds the three stage screens and wires them to the rest of the interface through the links
 * holder. The holder is created first, then each layout is built on its own, then the callbacks
 * are filled in. Those callbacks look their screens up when called, so a screen that is absent at
 * that moment is skipped.
 */
#include "ui/StageScreens.h"

#include <type_traits>

#include "data/GameDataBase.h"
#include "ui/AdventureLinks.h"
#include "ui/BossStageSelectView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/MoneyView.h"
#include "ui/NormalStageSelectView.h"
#include "ui/SorvikStatView.h"
#include "ui/StageSelectView.h"

namespace bw {

AdventureLinks& BuildStageScreens(engine::Scene& scene, engine::GameObject& canvas,
                                  const std::function<void(const std::string&)>& log, bool* ok) {
  static LayoutLoader loader;  // layouts are parsed once per process
  if (ok != nullptr) *ok = true;
  AdventureLinks& links = scene.CreateObject("AdventureLinks").AddComponent<AdventureLinks>();
  // The tag carries the view type into the generic lambda, which has no other argument to deduce
  // it from. The try block is per view, so one failed layout clears ok but the next ones are still
  // built.
  auto build = [&](auto tag, const char* name) {
    using View = typename decltype(tag)::type;
    try {
      loader.BuildView<View>(scene, name, &canvas);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      if (ok != nullptr) *ok = false;
    }
  };
  build(std::type_identity<StageSelectView>{}, "StageSelectView");
  build(std::type_identity<NormalStageSelectView>{}, "NormalStageSelectView");
  build(std::type_identity<BossStageSelectView>{}, "BossStageSelectView");
  // The screens of this layer the stage screens reach; the battle link is the caller's.
  links.closeHome = [] {
    if (HomeView* home = HomeView::Inst()) home->Close();
  };
  links.refreshMoneys = [] {
    if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
  };
  // The stat tab, when present, is refreshed before its sheet is copied out; otherwise the sheet
  // comes from the game data, or is empty without that too.
  links.refreshAllStats = []() -> StatSheet {
    if (SorvikStatView* stats = SorvikStatView::Inst()) {
      stats->RefreshAllStats();
      return stats->allStats;
    }
    GameDataBase* data = GameDataBase::Inst();
    return data != nullptr ? data->GetAllStats() : StatSheet{};
  };
  // Looked up once, here: the home screen must already exist for its entry to be connected.
  if (HomeView* home = HomeView::Inst()) {
    home->SetEntryAction("Adventure", [] {
      if (StageSelectView* view = StageSelectView::Inst()) view->Open();
    });
  }
  return links;
}

}  // namespace bw
