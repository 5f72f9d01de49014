#pragma once
// Magic 10: flame pillars that rise one after another under the aim point, each with its own
// damage area; awakened, child pillars strike up to four random enemies 0.55 s later.
#include <string>
#include <vector>

#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// The pillars of magic 10.
class PlayerSkill10 : public engine::ClonableComponent<PlayerSkill10, PlayerSkill> {
 public:
  static constexpr int Child_Count = 4;

  PlayerSkill10() { skillNum = 10; }

  std::vector<engine::Collider2D*> capsuleCollider2D;  // one per damage event number
  std::vector<std::string> pillarPaths;                // template setting

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  void OnThrowDamage(int num) override;

 protected:
  void Awake() override;

 private:
  engine::Routine ChildRoutine();
};

/// A child pillar of awakened magic 10 under one enemy.
class PlayerSkill10_2 : public engine::ClonableComponent<PlayerSkill10_2, PlayerSkill> {
 public:
  PlayerSkill10_2() { skillNum = 10; }

  /// Base set-up at `position` (2D).
  void InitAt(PlayerBehavior& caster, bool isTransed, engine::Vec2 position);
  void OnThrowDamage() override;
};

}  // namespace bw
