/*
 * Builds the reward screens one by one and gives the home screen an action for each one that
 * succeeded. A layout failure is caught per screen, so one broken layout does not stop the others.
 * The shop comes before its VIP tab because the tab is built inside the shop's slot.
 */
#include "ui/RewardScreens.h"

#include <exception>
#include <type_traits>

#include "ui/AchievementView.h"
#include "ui/DailyRewardView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/ShopVIPView.h"
#include "ui/ShopView.h"

namespace bw {

bool BuildRewardScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  // The tag carries only the view type, because a lambda's template argument cannot be deduced
  // from a return type. The result is null on failure, and ok then turns false for the whole call.
  auto build = [&](auto tag, const char* name, engine::GameObject* parent) {
    using View = typename decltype(tag)::type;
    // When the shop failed, the VIP tab has no parent and is skipped without a second log line; ok
    // is already false by then.
    if (parent == nullptr) return static_cast<View*>(nullptr);
    try {
      return &loader.BuildView<View>(scene, name, parent);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
    return static_cast<View*>(nullptr);
  };
  AchievementView* achievement =
      build(std::type_identity<AchievementView>{}, "AchievementView", &canvas);
  DailyRewardView* daily = build(std::type_identity<DailyRewardView>{}, "DailyRewardView", &canvas);
  ShopView* shop = build(std::type_identity<ShopView>{}, "ShopView", &canvas);
  build(std::type_identity<ShopVIPView>{}, "ShopVIPView", shop ? shop->tabSlot.Get() : nullptr);

  // A screen that failed gets no action here, so its home entry keeps whatever it had.
  if (HomeView* home = HomeView::Inst()) {
    if (achievement) {
      home->SetEntryAction("Achievement", [] {
        if (AchievementView* view = AchievementView::Inst()) view->Open();
      });
    }
    if (daily) {
      home->SetEntryAction("DailyReward", [] {
        if (DailyRewardView* view = DailyRewardView::Inst()) view->Open();
      });
    }
    if (shop) {
      home->SetEntryAction("Shop", [] {
        if (ShopView* view = ShopView::Inst()) view->Open();
      });
    }
  }
  return ok;
}

}  // namespace bw
