#pragma once
// Builds the settings screen, power saving, the first-run views, the notice and lock views and
// the picture fitting into the main scene, and wires them to the home and battle screens.
#include "engine/scene/Scene.h"
#include "services/startup/StartupContext.h"

namespace bw {

/// False when a layout could not be built (logged; the rest of the scene still works).
bool BuildSettingScreens(engine::Scene& scene, engine::GameObject& canvas,
                         const StartupContext& context);

/// Whether the title speaks Korean: the stored profile's language once there is a profile
/// that can be read, else the system's language.
bool TitleLanguageIsKorean(bool systemKorean);

/// The picture fitting for a scene's camera object (the title's and the main scene's).
void AddCameraResolution(engine::GameObject& camera, const StartupContext& context);

}  // namespace bw
