#pragma once
// Builds the boss rush screen into a scene and opens it from the home screen's "BossRush"
// entry.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds BossRushView from its layout under `canvas` (it reaches the battle, the result
/// screen and the currency bar through the adventure links). A layout that cannot be built is
/// reported through `log` and left out; returns whether it was built.
bool BuildBossRushScreen(engine::Scene& scene, engine::GameObject& canvas,
                         const std::function<void(const std::string&)>& log = {});

}  // namespace bw
