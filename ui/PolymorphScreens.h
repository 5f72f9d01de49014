#pragma once
// Builds the gacha and the portal form screen, and opens the gacha from the home screen's
// polymorph entry.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// The environment variable that, set to anything but "0" or empty, makes the home screen's
/// portal entry open the portal form screen (a developer path until the portal hub exists).
inline constexpr const char* Dev_Portal_Polymorphs_Env = "BW_DEV_PORTAL_POLYMORPHS";

/// Builds GachaView and PortalPolymorphView under `canvas`. A layout that cannot be built is
/// logged and left out; false then.
bool BuildPolymorphScreens(engine::Scene& scene, engine::GameObject& canvas,
                           const std::function<void(const std::string&)>& log);

}  // namespace bw
