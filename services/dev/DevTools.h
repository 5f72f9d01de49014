#pragma once
// Builds the developer tools into the main scene of a development run (--dev): the test panel,
// the capture tool and the rate readouts. Normal play never calls this.
#include "engine/scene/Scene.h"
#include "services/startup/StartupContext.h"

namespace bw {

/// False when a layout could not be built (logged).
bool BuildDevTools(engine::Scene& scene, engine::GameObject& canvas, const StartupContext& context);

}  // namespace bw
