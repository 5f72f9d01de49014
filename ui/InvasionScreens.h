#pragma once
// Builds the Devildom invasion entry screen into a scene and gives the home screen's
// "DevildomInvasion" entry its action. The screen reaches the battle, the home screen, the
// currency bar and the result screen through the adventure links.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds DevildomInvasionView from its layout under `canvas`; a layout that cannot be built
/// is reported through `log` and left out (false).
bool BuildInvasionScreens(engine::Scene& scene, engine::GameObject& canvas,
                          const std::function<void(const std::string&)>& log = {});

}  // namespace bw
