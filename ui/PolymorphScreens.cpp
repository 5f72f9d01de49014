#include "ui/PolymorphScreens.h"

#include <cstdlib>
#include <exception>
#include <type_traits>

#include "ui/GachaView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/PortalPolymorphView.h"

namespace bw {

bool BuildPolymorphScreens(engine::Scene& scene, engine::GameObject& canvas,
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
  GachaView* gacha = build(std::type_identity<GachaView>{}, "GachaView");
  PortalPolymorphView* portal =
      build(std::type_identity<PortalPolymorphView>{}, "PortalPolymorphView");

  // The home screen's polymorph entry is the gacha; the forms themselves are bought on the
  // hero screen's polymorph tab.
  if (HomeView* home = HomeView::Inst(); home && gacha) {
    home->SetEntryAction("Polymorph", [] {
      if (GachaView* view = GachaView::Inst()) view->Open();
    });
  }
  // Until the portal hub exists, developers reach the portal form screen through the home
  // screen's portal entry when BW_DEV_PORTAL_POLYMORPHS is set.
  const char* dev = std::getenv(Dev_Portal_Polymorphs_Env);
  if (HomeView* home = HomeView::Inst(); home && portal && dev && *dev && *dev != '0') {
    home->SetEntryAction("Portal", [] {
      if (PortalPolymorphView* view = PortalPolymorphView::Inst()) view->Open();
    });
  }
  return ok;
}

}  // namespace bw
