#pragma once
// Builds the reward screens (achievements, daily reward, the shop with its VIP tab) and opens
// them from the home screen's entries.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds AchievementView, DailyRewardView and ShopView under `canvas` and ShopVIPView into
/// the shop's tab slot. A layout that cannot be built is logged and left out; false then.
bool BuildRewardScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log);

}  // namespace bw
