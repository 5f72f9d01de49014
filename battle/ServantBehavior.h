#pragma once
// The servant: a companion that wanders like an enemy and every 4 seconds of play throws a
// mana bullet along an arc to the hero.
#include "battle/AnimationEventListeners.h"
#include "engine/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace bw {

namespace engine {
class Animator;
}
class BattleView;

/// The equipped servant of a battle.
class ServantBehavior : public engine::ClonableComponent<ServantBehavior>, public IMessageReceiver {
 public:
  enum class EnemyStateType { Idle = 0, Walk = 1, Hurt = 2, Death = 3, Attack = 4 };

  ServantBehavior() = default;
  ServantBehavior(const ServantBehavior& other);

  engine::Rigidbody2D* rigid2D = nullptr;
  engine::Animator* anim = nullptr;
  engine::LayerMask platformLayerMask = engine::LayerBit(10);
  EnemyStateType curState = EnemyStateType::Idle;
  EnemyStateType prevState = EnemyStateType::Idle;
  int nextMove = -1;
  float moveSpeed = 0.65f;
  float idleTime = 2.0f;
  float hurtTime = 0.0f;
  float moveTime = 0.0f;
  float attackTime = 0.0f;
  BattleView* battleView = nullptr;
  float curAttackTime = 0.0f;

  /// The throw event of the attack animation: abandons a bullet in flight and throws anew.
  void OnThrowDamage();
  engine::Routine SimulateProjectile();
  static float LookAt2D(engine::Vec2 v);
  void ReceiveMessage(std::string_view message) override;

 protected:
  void OnEnable() override;
  void FixedUpdate(float dt) override;

 private:
  bool CheckGround(int f) const;
  void StepWalk(float dt, bool entered);
  bool started_ = false;
};

}  // namespace bw
