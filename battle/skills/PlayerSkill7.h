#pragma once
// Magic 7: a strike at the aim point that jumps on to random enemies, two physics steps
// apart: three strikes, six when awakened, each further one on a different enemy.
#include <vector>

#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// One strike of magic 7 (every strike is its own "Sk7" object).
class PlayerSkill7 : public engine::ClonableComponent<PlayerSkill7, PlayerSkill> {
 public:
  PlayerSkill7() { skillNum = 7; }

  std::vector<engine::Ref<EnemyBehavior>> allEnemys;
  int createCount = 0;

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// Strike number `number` at `position`; `enemies` are those not yet struck by this cast.
  void InitStrike(PlayerBehavior& caster, bool isTransed, engine::Vec3 position, int number,
                  const std::vector<engine::Ref<EnemyBehavior>>& enemies);
  void OnThrowDamage() override;

 private:
  engine::Routine NextStrike();
  bool LimitReached() const { return transed ? createCount >= 6 : createCount > 2; }
};

}  // namespace bw
