#pragma once
// The battle inside the game's main scene: the battle objects in the world, the HUD and the
// result screen on the main canvas, the services that join them, and the camera framing of
// the side-view field.
#include <functional>
#include <memory>
#include <optional>

#include "battle/BattleConfig.h"
#include "battle/BattleScene.h"
#include "engine/scene/Component.h"

namespace bw {

class BattleHudView;
class ResultView;

/// The camera placement that shows the battle field: the hero at the left third, the enemy
/// area inside the right edge and the ground band above the bottom bar.
struct BattleCameraFrame {
  engine::Vec2 center;
  float orthographicSize = 3.6f;
};

/// Owns the battle of the main scene (a scene object, so it lives as long as the scene).
class BattleScreen : public engine::Component {
 public:
  BattleScreen(engine::Scene& scene, const BattleConfig& config, engine::GameObject& canvas);
  ~BattleScreen() override;

  BattleScene& Battle() { return *battle_; }
  BattleHudView& Hud() { return *hud_; }
  ResultView& Result() { return *result_; }

  /// Opens the home screen when a battle goes home.
  std::function<void()> openHome;
  /// Brings the home screen's money texts up to date after a stage's rewards.
  std::function<void()> refreshMoneys;

  /// The camera placement for a battle config.
  static BattleCameraFrame FrameField(const BattleConfig& config);
  /// Moves the scene's camera onto the field, remembering where it was.
  void PlaceCamera();
  /// Puts the camera back where it was before the battle (the home garden is framed for it).
  void RestoreCamera();

 private:
  struct Services;
  std::unique_ptr<Services> services_;
  std::unique_ptr<BattleScene> battle_;
  BattleHudView* hud_ = nullptr;
  ResultView* result_ = nullptr;
  BattleCameraFrame frame_;
  /// The camera's placement before PlaceCamera, while the battle holds the camera.
  std::optional<BattleCameraFrame> saved_;
};

/// Builds the battle screen into `scene` with the packaged battle config: the world objects
/// at the root, the HUD and the result screen under `canvas`. `openHome` opens the home
/// screen when a battle ends. A config that cannot be read is reported and the defaults used.
BattleScreen& BuildBattleScreen(engine::Scene& scene, engine::GameObject& canvas,
                                std::function<void()> openHome = {});

}  // namespace bw
