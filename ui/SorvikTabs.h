#pragma once
// Builds the hero screen's tab views (stats, magic, polymorph) and the magic slot view from their
// layouts.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds SorvikStatView, SorvikMagicView and SorvikPolymorphView into the hero frame's tab area (a
/// stand-in area of the same place while the frame is missing) and SorvikMagicSlotView under
/// `canvas`. A layout that cannot be built is logged and left out; false then.
bool BuildSorvikTabs(engine::Scene& scene, engine::GameObject& canvas,
                     const std::function<void(const std::string&)>& log);

}  // namespace bw
