#pragma once
// Builds the games-service link of the main scene (GoogleServiceSystem) and its screens, the
// cloud save screen and the leaderboard, and connects them to the rest of the game.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/startup/StartupContext.h"

namespace bw {

bool BuildCloudScreens(engine::Scene& scene, engine::GameObject& canvas,
                       const StartupContext& context);

}  // namespace bw
