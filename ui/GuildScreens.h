#pragma once
// Builds the guild screen and the servant screen with their tabs, and opens them from the
// home screen's guild and servant entries.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds GuildView and ServantView under `canvas` and their tab views into their tab slots.
/// A layout that cannot be built is logged and left out; false then.
bool BuildGuildScreens(engine::Scene& scene, engine::GameObject& canvas,
                       const std::function<void(const std::string&)>& log);

}  // namespace bw
