#pragma once
// Builds the adventure stage screens into a scene: the links holder, the area screen, the
// normal-stage screen and the boss screen.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

class AdventureLinks;

/// Creates "AdventureLinks" and builds StageSelectView, NormalStageSelectView and
/// BossStageSelectView from their layouts under `canvas`. The links reach the home screen,
/// the currency bar and the stat tab; the battle link is left for the caller. The home
/// screen's "Adventure" entry opens the area screen. A layout that cannot be built is
/// reported through `log` and left out; the links holder is returned either way.
AdventureLinks& BuildStageScreens(engine::Scene& scene, engine::GameObject& canvas,
                                  const std::function<void(const std::string&)>& log = {},
                                  bool* ok = nullptr);

}  // namespace bw
