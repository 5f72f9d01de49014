/*
 * Builds the two weapon frames under the canvas, then puts three tab views into the slot each
 * frame supplies, and last points home screen entries at the frames. A frame that fails to build
 * yields a null slot, so its tabs are skipped while the other screen is still built.
 */
#include "ui/WeaponScreens.h"

#include <cstdlib>
#include <exception>
#include <type_traits>

#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/PortalArtifactView.h"
#include "ui/PortalStaffView.h"
#include "ui/PortalSwordView.h"
#include "ui/PortalWeaponView.h"
#include "ui/WeaponArtifactView.h"
#include "ui/WeaponStaffView.h"
#include "ui/WeaponSwordView.h"
#include "ui/WeaponView.h"

namespace bw {

bool BuildWeaponScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  // `tag` carries only the view type and `name` picks the layout; null comes back for a missing
  // parent as well as for a failed build.
  auto build = [&](auto tag, const char* name, engine::GameObject* parent) {
    using View = typename decltype(tag)::type;
    // Skipping neither logs nor clears `ok`; when the frame itself threw, `ok` is already false.
    if (parent == nullptr) return static_cast<View*>(nullptr);
    try {
      return &loader.BuildView<View>(scene, name, parent);
    } catch (const std::exception& e) {
      // An empty `log` must be tested, since calling an empty std::function would throw out of
      // this handler.
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
    return static_cast<View*>(nullptr);
  };
  WeaponView* weapon = build(std::type_identity<WeaponView>{}, "WeaponView", &canvas);
  engine::GameObject* slot = weapon ? weapon->tabSlot.Get() : nullptr;
  build(std::type_identity<WeaponStaffView>{}, "WeaponStaffView", slot);
  build(std::type_identity<WeaponSwordView>{}, "WeaponSwordView", slot);
  build(std::type_identity<WeaponArtifactView>{}, "WeaponArtifactView", slot);

  PortalWeaponView* portal =
      build(std::type_identity<PortalWeaponView>{}, "PortalWeaponView", &canvas);
  engine::GameObject* portalSlot = portal ? portal->tabSlot.Get() : nullptr;
  build(std::type_identity<PortalStaffView>{}, "PortalStaffView", portalSlot);
  build(std::type_identity<PortalSwordView>{}, "PortalSwordView", portalSlot);
  build(std::type_identity<PortalArtifactView>{}, "PortalArtifactView", portalSlot);

  // The home view must exist by now, otherwise the entry stays unset and the result is unaffected.
  if (HomeView* home = HomeView::Inst(); home && weapon) {
    home->SetEntryAction("Weapon", [] {
      if (WeaponView* view = WeaponView::Inst()) view->Open();
    });
  }
  // Until the portal hub exists, developers reach the portal weapon screen through the home
  // screen's portal entry when BW_DEV_PORTAL_WEAPONS is set.
  const char* dev = std::getenv(Dev_Portal_Weapons_Env);
  // Only the first character counts: "1" connects the entry, "0" or an empty value does not.
  if (HomeView* home = HomeView::Inst(); home && portal && dev && *dev && *dev != '0') {
    home->SetEntryAction("Portal", [] {
      if (PortalWeaponView* view = PortalWeaponView::Inst()) view->Open();
    });
  }
  return ok;
}

}  // namespace bw
