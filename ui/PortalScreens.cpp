/*
 * Creates the portal hub and its resource upgrade screen, then joins screens through callbacks
 * instead of direct dependencies. The hub receives an opener under each screen's name, and the
 * weapon, equipment and polymorph screens receive a callback that reopens the hub. Those three and
 * the home screen are looked up as existing instances, so they must be built before this runs.
 */
#include "ui/PortalScreens.h"

#include <cstdlib>
#include <exception>
#include <type_traits>

#include "ui/EquipmentScreens.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/PolymorphScreens.h"
#include "ui/PortalEquipmentView.h"
#include "ui/PortalPolymorphView.h"
#include "ui/PortalResUpgradeView.h"
#include "ui/PortalStageSelectView.h"
#include "ui/PortalWeaponView.h"
#include "ui/WeaponScreens.h"

namespace bw {

bool BuildPortalScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  PortalStageSelectView* hub = nullptr;
  try {
    hub = &loader.BuildView<PortalStageSelectView>(scene, "PortalStageSelectView", &canvas);
    loader.BuildView<PortalResUpgradeView>(scene, "PortalResUpgradeView", &canvas);
  } catch (const std::exception& e) {
    if (log) log(std::string("UI layout: ") + e.what());
    return false;
  }
  // The instance is looked up when the button is pressed, so no pointer to the view is kept.
  hub->SetOpener("PortalResUpgrade", [] {
    if (PortalResUpgradeView* view = PortalResUpgradeView::Inst()) view->Open();
  });
  // Each portal screen opens from the hub and opens the hub again when it closes.
  auto link = [hub](const char* name, auto* view) {
    // A screen that was not built gets no opener, so the hub answers its button with the
    // coming-soon notice.
    if (view == nullptr) return;
    using View = std::remove_pointer_t<decltype(view)>;
    hub->SetOpener(name, [] {
      if (View* v = View::Inst()) v->Open();
    });
    view->openPortalScreen = &PortalStageSelectView::Reopen;
  };
  link("PortalWeapon", PortalWeaponView::Inst());
  link("PortalEquipment", PortalEquipmentView::Inst());
  link("PortalPolymorph", PortalPolymorphView::Inst());
  // The developer paths of the portal screens keep the portal entry for themselves.
  bool devPath = false;
  // A variable counts as set when its first character is not '0': "1" turns the developer path on,
  // while an empty value or "0" does not. One such variable is enough.
  for (const char* env :
       {Dev_Portal_Weapons_Env, Dev_Portal_Equipment_Env, Dev_Portal_Polymorphs_Env}) {
    const char* dev = std::getenv(env);
    devPath = devPath || (dev && *dev && *dev != '0');
  }
  if (HomeView* home = HomeView::Inst(); home && !devPath) {
    home->SetEntryAction("Portal", [] {
      if (PortalStageSelectView* view = PortalStageSelectView::Inst()) view->Open();
    });
  }
  return true;
}

}  // namespace bw
