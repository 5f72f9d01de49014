#pragma once
// Builds the home screen, the currency bar and the hero screen frame into a scene.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds HomeView, MoneyView and SorvikView from their layouts under `canvas`. A layout
/// that cannot be built is reported through `log` and left out; false then.
bool BuildHomeScreens(engine::Scene& scene, engine::GameObject& canvas,
                      const std::function<void(const std::string&)>& log = {});

}  // namespace bw
