#pragma once
// The adventure stage screens in the game's main scene: the area screen, the normal-stage
// screen and the boss screen, joined to the battle, the home screen and the currency bar.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds the stage screens (BuildStageScreens) under `canvas`, after the home screens, and
/// links them to the battle. A layout that cannot be built is reported through `log` and
/// left out; false then.
bool BuildAdventureScreens(engine::Scene& scene, engine::GameObject& canvas,
                           const std::function<void(const std::string&)>& log = {});

}  // namespace bw
