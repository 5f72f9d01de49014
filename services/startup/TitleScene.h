#pragma once
// Builds the title scene: the title, the cloud-save hint, the progress bar and its label,
// and the error panel with its quit button.
#include "engine/scene/Scene.h"
#include "services/startup/StartupContext.h"

namespace bw {

void BuildTitleScene(engine::Scene& scene, const StartupContext& context);
/// The title's background colour, which the window shows from the moment it opens.
engine::Color TitleBackground();

}  // namespace bw
