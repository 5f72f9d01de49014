#pragma once
// Builds the adventure stage screens into a scene: the links holder, the area screen, the
// normal-stage screen and the boss screen.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

class AdventureLinks;

/// Creates "AdventureLinks" (its links left empty for the caller to fill) and builds
/// StageSelectView, NormalStageSelectView and BossStageSelectView from their layouts under
/// `canvas`. A layout that cannot be built is reported through `log` and left out; the
/// links holder is returned either way.
AdventureLinks& BuildStageScreens(engine::Scene& scene, engine::GameObject& canvas,
                                  const std::function<void(const std::string&)>& log = {},
                                  bool* ok = nullptr);

}  // namespace bw
