#pragma once
// Turns presses on the battle field into aim points for the hero.
#include <functional>

#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace bw {

class PlayerBehavior;

/// The battle field's touch area. `screenToWorld` is the battle camera's conversion of a
/// screen point (depth 0) to a world point.
class TouchPanel : public engine::Component {
 public:
  PlayerBehavior* playerBehavior = nullptr;
  std::function<engine::Vec3(engine::Vec2)> screenToWorld;

  /// A press on the panel at a screen point: the hero casts there when its cast limit allows.
  void OnPointerDown(engine::Vec2 screenPoint);

 protected:
  void Awake() override;
};

}  // namespace bw
