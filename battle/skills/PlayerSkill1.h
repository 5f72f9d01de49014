#pragma once
// Magic 1: a bolt that flies to the aim point and explodes in a round blast at its first
// contact; awakened, two side bolts follow two steps later and converge on the aim point.
#include <string>

#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// The bolt of magic 1.
class PlayerSkill1 : public engine::ClonableComponent<PlayerSkill1, PlayerSkill> {
 public:
  PlayerSkill1() { skillNum = 1; }

  float moveSpeed = 10.0f;
  engine::Vec2 dir;
  float angle = 0.0f;
  engine::GameObject* damageArea = nullptr;
  std::string damageAreaPath = "Blast";  // template setting: the blast part

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// A side bolt of the triple shot: number 1 starts 0.5 above the line, 2 below.
  void InitSideShot(PlayerBehavior& caster, bool isTransed, int number);

 protected:
  void Awake() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Routine TripleShot();
  void HideDamageArea();
};

}  // namespace bw
