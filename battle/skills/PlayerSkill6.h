#pragma once
// Magic 6: a strike rising from the ground under the aim point; awakened, two more strike
// under random enemies 0.1 s and 0.2 s later.
#include "battle/PlayerSkill.h"

namespace bw {

/// A ground strike of magic 6.
class PlayerSkill6 : public engine::ClonableComponent<PlayerSkill6, PlayerSkill> {
 public:
  PlayerSkill6() { skillNum = 6; }

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// An extra strike under a random living enemy; hides at once when there is none.
  void InitExtra(PlayerBehavior& caster, bool isTransed);
  void OnThrowDamage() override;

 private:
  void CreateExtra();
};

}  // namespace bw
