#pragma once
// Magic 4: a lightning bolt whose first contact starts a chain of up to eight strikes, each
// on the nearest enemy not yet struck; awakened, a child strike follows on each.
#include <vector>

#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// The bolt and the chain links of magic 4 (each link is another "Sk4" object).
class PlayerSkill4 : public engine::ClonableComponent<PlayerSkill4, PlayerSkill> {
 public:
  static constexpr int Max_Chain_Count = 8;

  PlayerSkill4() { skillNum = 4; }

  float moveSpeed = 16.0f;
  engine::Vec2 dir;
  float angle = 0.0f;
  std::vector<engine::Ref<EnemyBehavior>> allEnemys;
  int attackCount = 0;

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// A link of the chain: does not fly or touch, and carries on the chain's list and count.
  void InitChain(PlayerBehavior& caster, bool isTransed,
                 const std::vector<engine::Ref<EnemyBehavior>>& enemies, int count);
  /// Strikes `enemy` at its place and sends the chain on to the nearest remaining enemy.
  void ShowLink(EnemyBehavior& enemy);

 protected:
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Routine LinkRoutine(engine::Ref<EnemyBehavior> enemy);
  EnemyBehavior* NearestRemaining() const;
};

/// The child strike of awakened magic 4 on one chained enemy.
class PlayerSkill4_2 : public engine::ClonableComponent<PlayerSkill4_2, PlayerSkill> {
 public:
  PlayerSkill4_2() { skillNum = 4; }

  engine::Ref<EnemyBehavior> target;

  using PlayerSkill::InitSkill;
  void InitSkill(PlayerBehavior& caster, bool isTransed, EnemyBehavior& enemy);
  void OnThrowDamage() override;
};

}  // namespace bw
