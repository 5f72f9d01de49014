#include "ui/EquipmentScreens.h"

#include <cstdlib>
#include <exception>
#include <type_traits>

#include "ui/AdventureLinks.h"
#include "ui/EquipmentView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/PortalEquipmentView.h"
#include "ui/StageSelectView.h"

namespace bw {

bool BuildEquipmentScreens(engine::Scene& scene, engine::GameObject& canvas,
                           const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  auto build = [&](auto tag, const char* name) {
    using View = typename decltype(tag)::type;
    try {
      return &loader.BuildView<View>(scene, name, &canvas);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
    return static_cast<View*>(nullptr);
  };
  EquipmentView* equipment = build(std::type_identity<EquipmentView>{}, "EquipmentView");
  PortalEquipmentView* portal =
      build(std::type_identity<PortalEquipmentView>{}, "PortalEquipmentView");

  if (AdventureLinks* links = AdventureLinks::Inst(); links && equipment) {
    links->openEquipmentView = [](AreaType area) {
      if (EquipmentView* view = EquipmentView::Inst()) view->Open(area);
    };
  }
  if (HomeView* home = HomeView::Inst(); home && equipment) {
    // From the home screen: the area the area screen shows (Forest at first).
    home->SetEntryAction("Equipment", [] {
      EquipmentView* view = EquipmentView::Inst();
      if (view == nullptr) return;
      const StageSelectView* area = StageSelectView::Inst();
      view->OpenFromHome(area != nullptr ? area->curSelectAreaIdx : view->curSelectAreaIdx);
    });
  }
  // Until the portal hub exists, developers reach the portal equipment screen through the
  // home screen's portal entry when BW_DEV_PORTAL_EQUIPMENT is set.
  const char* dev = std::getenv(Dev_Portal_Equipment_Env);
  if (HomeView* home = HomeView::Inst(); home && portal && dev && *dev && *dev != '0') {
    home->SetEntryAction("Portal", [] {
      if (PortalEquipmentView* view = PortalEquipmentView::Inst()) view->Open();
    });
  }
  return ok;
}

}  // namespace bw
