#pragma once
// Builds the hero screen's tab views (stats, magic) and the magic slot view from their
// layouts.
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace bw {

/// Builds SorvikStatView, SorvikMagicView and SorvikMagicSlotView under `canvas`. A layout
/// that cannot be built is logged and left out; false then.
bool BuildSorvikTabs(engine::Scene& scene, engine::GameObject& canvas,
                     const std::function<void(const std::string&)>& log);

}  // namespace bw
