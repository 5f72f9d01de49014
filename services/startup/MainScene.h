#pragma once
// Builds the main scene in steps (one per frame when loaded in the background): camera and
// static data, the canvas with the hub, then the main controller.
#include <vector>

#include "engine/scene/SceneManager.h"
#include "services/startup/StartupContext.h"

namespace bw {

std::vector<engine::SceneManager::BuildStep> MainSceneSteps(const StartupContext& context);

}  // namespace bw
