#pragma once
// An enemy on the battle field: wanders left and right on the ground, flinches when hit,
// carries a hit-point bar and dies at zero hit points. Enemies never attack.
#include <string>

#include "battle/AnimationEventListeners.h"
#include "battle/DamageInfo.h"
#include "core/BigDouble.h"
#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace bw {

namespace engine {
class Animator;
}
class BattleView;
class BarFill;

/// One enemy or boss (they differ in hit points, grade and art only).
class EnemyBehavior : public engine::ClonableComponent<EnemyBehavior>, public IMessageReceiver {
 public:
  enum class EnemyStateType { Idle = 0, Walk = 1, Hurt = 2, Death = 3, Attack = 4 };
  using BigDouble = Farcount::BigDouble;

  EnemyBehavior() = default;
  EnemyBehavior(const EnemyBehavior& other);

  engine::Rigidbody2D* rigid2D = nullptr;
  engine::Animator* anim = nullptr;
  engine::Collider2D* hitBox = nullptr;
  BarFill* imageHpBar = nullptr;
  engine::Ref<engine::GameObject> transHpBar;
  engine::LayerMask platformLayerMask = engine::LayerBit(10);
  EnemyStateType curState = EnemyStateType::Idle;
  EnemyStateType prevState = EnemyStateType::Idle;
  int nextMove = -1;
  float moveSpeed = 0.65f;
  BigDouble maxHp;
  BigDouble curHp;
  float idleTime = 2.0f;
  float hurtTime = 0.0f;
  float moveTime = 0.0f;
  BattleView* battleView = nullptr;
  MonsterGradeType monsterGradeType = MonsterGradeType::Normal;
  static constexpr const char* Idle_Ani_Name = "Idle";
  static constexpr const char* Walk_Ani_Name = "Walk";
  static constexpr const char* Hurt_Ani_Name = "Hurt";
  static constexpr const char* Death_Ani_Name = "Death";
  static constexpr const char* Attack_Ani_Name = "Attack";
  engine::Vec3 knockBackPos;

  void OnInitCharacter(BigDouble hp, MonsterGradeType grade);
  void OnTakeDamage(const DamageInfo& info);
  /// End of the death animation: hides the enemy and its bar.
  void OnDeathEvent();
  /// Hides the enemy's bar with it (the battle's clearing steps).
  void HideWithBar();
  void ReceiveMessage(std::string_view message) override;

  /// Whether there is ground 0.2 ahead in direction `f` (a short ray down).
  bool CheckGround(int f) const;

 protected:
  void Awake() override;
  void FixedUpdate(float dt) override;
  void LateUpdate(float dt) override;

 private:
  void SetVelocity(engine::Vec2 v);
  void PlaceBar();
  void AreaCheck();
  void FacingCheck();
  void StepIdle(float dt, bool entered);
  void StepWalk(float dt, bool entered);
  void StepHurt(float dt, bool entered);
  void StepDeath(bool entered);
};

}  // namespace bw
