#pragma once
// Builds the weapon screen and the portal weapon screen with their tabs, and opens the
// weapon screen from the home screen's weapon entry.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// The environment variable that, set to anything but "0" or empty, makes the home screen's
/// portal entry open the portal weapon screen (a developer path until the portal hub exists).
inline constexpr const char* Dev_Portal_Weapons_Env = "BW_DEV_PORTAL_WEAPONS";

/// Builds WeaponView and PortalWeaponView under `canvas` and their six tab views into their
/// tab slots. A layout that cannot be built is logged and left out; false then.
bool BuildWeaponScreens(engine::Scene& scene, engine::GameObject& canvas,
                        const std::function<void(const std::string&)>& log);

}  // namespace bw
