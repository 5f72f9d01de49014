#pragma once
// A plain hub shown by the main scene until the home screen exists: the currency bar and
// the game's name.
#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace bw {

namespace engine {
class Text;
}

/// The placeholder home: four currency labels along the top and a title.
class HubView : public engine::Component, public SimpleStaticMono<HubView> {
 public:
  engine::Text* moneyTexts[4] = {};
  engine::GameObject* root = nullptr;

  void Open();
  void RefreshMoneys();
  /// A temporary way into a battle until the stage selection exists: Forest 1-1.
  void ButtonForestStage();
};

/// Builds the hub's widgets under `canvas`.
HubView& BuildHubView(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace bw
