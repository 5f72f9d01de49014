#pragma once
// Magic 5: a wave that sweeps the field from the left at the aim height, hitting the enemies
// inside it every half second; awakened, a second wave sweeps from the right.
#include <vector>

#include "battle/PlayerSkill.h"

namespace bw {

/// A wave of magic 5.
class PlayerSkill5 : public engine::ClonableComponent<PlayerSkill5, PlayerSkill> {
 public:
  PlayerSkill5() { skillNum = 5; }

  float moveSpeed = 10.0f;
  float minX = -8.5f;  // template settings: start x of the right- and left-moving waves
  float maxX = 8.5f;
  engine::Vec2 dir;
  float yPos = 0.0f;
  float damagingTime = 0.5f;
  float curElapsedDamageTime = 0.0f;
  std::vector<engine::Ref<EnemyBehavior>> enteredEnemys;

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// The awakened second wave, from `maxX` leftwards at height `y`.
  void InitReverse(PlayerBehavior& caster, bool isTransed, float y);

 protected:
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;

 private:
  void Place(float x, float y, float scaleSign);
};

}  // namespace bw
