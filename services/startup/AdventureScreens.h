#pragma once
// The adventure stage screens in the game's main scene: the area screen, the normal-stage
// screen and the boss screen, joined to the battle, the home screen and the currency bar.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds StageSelectView, NormalStageSelectView and BossStageSelectView from their layouts
/// under `canvas` and fills their links. The home screen's adventure entry opens the area
/// screen with `StageSelectView::Inst()->Open()`. A layout that cannot be built is reported
/// through `log` and left out; false then.
bool BuildAdventureScreens(engine::Scene& scene, engine::GameObject& canvas,
                           const std::function<void(const std::string&)>& log = {});

}  // namespace bw
