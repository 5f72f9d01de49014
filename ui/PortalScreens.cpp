#include "ui/PortalScreens.h"

#include <cstdlib>
#include <exception>

#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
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
  hub->SetOpener("PortalResUpgrade", [] {
    if (PortalResUpgradeView* view = PortalResUpgradeView::Inst()) view->Open();
  });
  if (PortalWeaponView* weapons = PortalWeaponView::Inst()) {
    hub->SetOpener("PortalWeapon", [] {
      if (PortalWeaponView* view = PortalWeaponView::Inst()) view->Open();
    });
    weapons->openPortalScreen = &PortalStageSelectView::Reopen;
  }
  // The developer path of the weapon screens keeps the portal entry for itself.
  const char* dev = std::getenv(Dev_Portal_Weapons_Env);
  const bool devWeapons = dev && *dev && *dev != '0';
  if (HomeView* home = HomeView::Inst(); home && !devWeapons) {
    home->SetEntryAction("Portal", [] {
      if (PortalStageSelectView* view = PortalStageSelectView::Inst()) view->Open();
    });
  }
  return true;
}

}  // namespace bw
