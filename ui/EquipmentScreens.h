#pragma once
// Builds the equipment crafting screen and the portal equipment screen, and opens them from
// the home screen's equipment entry and the area screen's equipment card.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// The environment variable that, set to anything but "0" or empty, makes the home screen's
/// portal entry open the portal equipment screen (a developer path until the portal hub
/// exists).
inline constexpr const char* Dev_Portal_Equipment_Env = "BW_DEV_PORTAL_EQUIPMENT";

/// Builds EquipmentView and PortalEquipmentView under `canvas`; call it after the stage
/// screens, whose equipment link it fills. A layout that cannot be built is logged and left
/// out; false then.
bool BuildEquipmentScreens(engine::Scene& scene, engine::GameObject& canvas,
                           const std::function<void(const std::string&)>& log);

}  // namespace bw
