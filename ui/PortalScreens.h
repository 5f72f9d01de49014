#pragma once
// Builds the portal hub and the portal resource upgrade screen into the main canvas, and links
// the hub to the home screen's portal entry and to the portal screens built before it.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bw {

/// False when a layout could not be built (the reason goes to `log`).
bool BuildPortalScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log);

}  // namespace bw
