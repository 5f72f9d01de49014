#pragma once
// Magic 8: a strike on every living enemy; awakened, five strikes rain on the field and the
// whole field is struck a second time.
#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// The field strike of magic 8.
class PlayerSkill8 : public engine::ClonableComponent<PlayerSkill8, PlayerSkill> {
 public:
  static constexpr int Rain_Count = 5;

  PlayerSkill8() { skillNum = 8; }

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  void OnThrowDamage() override;

 private:
  engine::Routine Rain();
};

/// One strike of the rain of awakened magic 8: every living enemy takes one hit.
class PlayerSkill8_2 : public engine::ClonableComponent<PlayerSkill8_2, PlayerSkill> {
 public:
  PlayerSkill8_2() { skillNum = 8; }

  void OnThrowDamage() override;
};

}  // namespace bw
