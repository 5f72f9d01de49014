#pragma once
// Magic 2: a blade that flies through enemies, hitting each once per pass; awakened, it turns
// back at the edge of the field and hits everyone again on its way to the hero.
#include <vector>

#include "battle/PlayerSkill.h"

namespace bw {

/// The blade of magic 2.
class PlayerSkill2 : public engine::ClonableComponent<PlayerSkill2, PlayerSkill> {
 public:
  PlayerSkill2() { skillNum = 2; }

  float moveSpeed = 10.0f;
  engine::Vec2 dir;
  float angle = 0.0f;
  std::vector<engine::Ref<EnemyBehavior>> damagedEnemys;
  bool initTrans = false;

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;

 protected:
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  void SetScaleX(float sign);
};

}  // namespace bw
