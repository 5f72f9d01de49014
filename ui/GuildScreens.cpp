/*
 * Builds two frame screens from their layouts and puts the tab views into the slots those frames
 * provide, so each frame must be built before its tabs. The home entries are connected last, and
 * only for frames that were built. One failed layout does not stop the others.
 */
#include "ui/GuildScreens.h"

#include <exception>
#include <type_traits>

#include "ui/GuildAnimalView.h"
#include "ui/GuildFellowView.h"
#include "ui/GuildView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/ServantNormalView.h"
#include "ui/ServantView.h"

namespace bw {

bool BuildGuildScreens(engine::Scene& scene, engine::GameObject& canvas,
                       const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  // A null parent returns null without a log line. When a frame's layout throws, its tabs are
  // skipped this way, and ok is already false from the frame's own failure.
  auto build = [&](auto tag, const char* name, engine::GameObject* parent) {
    using View = typename decltype(tag)::type;
    if (parent == nullptr) return static_cast<View*>(nullptr);
    try {
      return &loader.BuildView<View>(scene, name, parent);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
    return static_cast<View*>(nullptr);
  };
  GuildView* guild = build(std::type_identity<GuildView>{}, "GuildView", &canvas);
  engine::GameObject* slot = guild ? guild->tabSlot.Get() : nullptr;
  build(std::type_identity<GuildFellowView>{}, "GuildFellowView", slot);
  build(std::type_identity<GuildAnimalView>{}, "GuildAnimalView", slot);

  ServantView* servant = build(std::type_identity<ServantView>{}, "ServantView", &canvas);
  engine::GameObject* servantSlot = servant ? servant->tabSlot.Get() : nullptr;
  build(std::type_identity<ServantNormalView>{}, "ServantNormalView", servantSlot);

  if (HomeView* home = HomeView::Inst()) {
    if (guild) {
      // The action looks the view up at each tap instead of capturing `guild`, so it holds no
      // pointer that could outlive the view.
      home->SetEntryAction("Guild", [] {
        if (GuildView* view = GuildView::Inst()) view->Open();
      });
    }
    if (servant) {
      home->SetEntryAction("Servant", [] {
        if (ServantView* view = ServantView::Inst()) view->Open();
      });
    }
  }
  return ok;
}

}  // namespace bw
