/*
 * Runs an enemy as a small state machine driven by its timers and hit points. Each fixed step
 * picks the state afresh, then runs that state's step, which counts its timer down and at zero
 * sets the one that leads to the next state. Damage arrives between steps: it lowers the hit
 * points and starts the hurt timer, and the following step reacts. OnInitCharacter has to run
 * before the enemy acts, since it supplies the battle view and takes a bar from the pool.
 */
#include "battle/EnemyBehavior.h"

#include "battle/BarFill.h"
#include "battle/BattleView.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace bw {

using engine::Vec2;
using engine::Vec3;

// Only the tuning values are copied. Component pointers, bar and battle view keep their defaults,
// so that a clone finds its own in Awake and OnInitCharacter instead of steering the template's.
EnemyBehavior::EnemyBehavior(const EnemyBehavior& other)
    : ClonableComponent(other),
      platformLayerMask(other.platformLayerMask),
      nextMove(other.nextMove),
      moveSpeed(other.moveSpeed),
      idleTime(other.idleTime) {}

void EnemyBehavior::Awake() {
  rigid2D = GetComponent<engine::Rigidbody2D>();
  anim = GetComponent<engine::Animator>();
  // The hit box is the collider on a child (the body's own collider stands on the ground).
  for (size_t i = 0; i < Object().ChildCount() && hitBox == nullptr; ++i) {
    hitBox = Object().Child(i).GetComponent<engine::Collider2D>();
  }
  if (auto* l = GetComponent<EnemyAnimationEventListener>()) l->enemyBehavior = this;
}

// Prepares a new or reused enemy, so it undoes what a death left behind, such as the disabled hit
// box. `hp` must be above zero because the bar's fill divides by it.
void EnemyBehavior::OnInitCharacter(BigDouble hp, MonsterGradeType grade) {
  monsterGradeType = grade;
  curState = EnemyStateType::Idle;
  maxHp = curHp = hp;
  idleTime = 0.4f;
  hurtTime = 0.0f;
  moveTime = 0.0f;
  battleView = BattleView::Inst();
  if (hitBox != nullptr) hitBox->SetEnabled(true);
  imageHpBar = nullptr;
  transHpBar.Reset();
  if (ObjectPool* pool = ObjectPool::Inst()) {
    if (engine::GameObject* bar = pool->GetObjIfEmptyToCreate(battleView->Hp_Bar_Pool_Name)) {
      transHpBar = bar;
      if (engine::GameObject* image = bar->FindChild("ImageBar"))
        imageHpBar = image->GetComponent<BarFill>();
    }
  }
  if (imageHpBar != nullptr)
    imageHpBar->fillAmount = static_cast<float>((curHp / maxHp).ToDouble());
  PlaceBar();
}

void EnemyBehavior::PlaceBar() {
  if (engine::GameObject* bar = transHpBar.Get()) {
    bar->GetTransform().SetPosition(GetTransform().Position() + Vec3{0.0f, -0.15f, 0.0f});
  }
}

void EnemyBehavior::SetVelocity(Vec2 v) {
  if (rigid2D != nullptr) rigid2D->SetVelocity(v);
}

bool EnemyBehavior::CheckGround(int f) const {
  const Vec3 p = GetTransform().Position();
  // The ray starts 0.01 above the enemy's position and reaches 0.2 down, so a drop of more than
  // 0.19 counts as a ledge.
  return GetScene()
      .Physics()
      .Raycast({p.x + static_cast<float>(f) * 0.2f, p.y + 0.01f}, {0.0f, -1.0f}, 0.2f,
               platformLayerMask)
      .has_value();
}

void EnemyBehavior::AreaCheck() {
  Vec3 p = GetTransform().Position();
  if (p.x > battleView->enemyCreateAreaMax.x) {
    nextMove = -nextMove;
    // Moving the enemy back onto the border keeps the next step from finding it outside again and
    // turning it round once more.
    p.x = battleView->enemyCreateAreaMax.x;
    GetTransform().SetPosition(p);
  } else if (p.x < battleView->enemyCreateAreaMin.x) {
    nextMove = -nextMove;
    p.x = battleView->enemyCreateAreaMin.x;
    GetTransform().SetPosition(p);
  }
}

void EnemyBehavior::FacingCheck() {
  Vec3 s = GetTransform().LocalScale();
  // The art faces left at a positive x scale, so the sign is flipped when it disagrees with the
  // direction of movement.
  if ((nextMove == -1 && s.x < 0.0f) || (nextMove == 1 && s.x > 0.0f)) {
    s.x = -s.x;
    GetTransform().SetLocalScale(s);
  }
}

void EnemyBehavior::StepIdle(float dt, bool entered) {
  if (entered && anim != nullptr) anim->Play(Idle_Ani_Name);
  idleTime -= dt;
  if (idleTime < 0.0f) idleTime = 0.0f;
}

void EnemyBehavior::StepWalk(float dt, bool entered) {
  engine::IRandom& random = GetScene().Random();
  if (entered) {
    if (anim != nullptr) anim->Play(Walk_Ani_Name);
    moveTime = random.Range(1.0f, 3.0f);
    nextMove = random.Range(-1, 2) == 1 ? 1 : -1;  // left twice as likely as right
  }
  AreaCheck();
  FacingCheck();
  // A ledge turns the enemy after FacingCheck has run, so the sprite follows on the next step.
  if (!CheckGround(nextMove)) nextMove = -nextMove;
  const float vy = rigid2D != nullptr ? rigid2D->Velocity().y : 0.0f;
  SetVelocity({moveSpeed * static_cast<float>(nextMove), vy});
  moveTime -= dt;
  if (moveTime <= 0.0f) {
    moveTime = 0.0f;
    // A fresh idle time is what ends the walk, because FixedUpdate prefers Idle while it is above
    // zero.
    idleTime = random.Range(1.5f, 2.5f);
    SetVelocity({0.0f, 0.0f});
  }
}

void EnemyBehavior::StepHurt(float dt, bool entered) {
  if (entered) {
    SetVelocity({0.0f, 0.0f});
    // The push goes against the direction of movement: an enemy walking right is aimed 0.1 to the
    // left.
    knockBackPos = GetTransform().Position() + Vec3{nextMove == 1 ? -0.1f : 0.1f, 0.0f, 0.0f};
  }
  Vec3 p = GetTransform().Position();
  if (p.x >= battleView->enemyCreateAreaMax.x) {
    p.x = battleView->enemyCreateAreaMax.x;
    GetTransform().SetPosition(p);
  } else if (p.x <= battleView->enemyCreateAreaMin.x) {
    p.x = battleView->enemyCreateAreaMin.x;
    GetTransform().SetPosition(p);
  } else if (CheckGround(-nextMove)) {
    // At a step of 0.02 s this is 0.2, a fifth of the remaining way per step. The branch needs
    // ground behind the enemy, so a hit does not push it off a ledge.
    const float t = dt * 10.0f;
    GetTransform().SetPosition(
        {engine::Lerp(p.x, knockBackPos.x, t), engine::Lerp(p.y, knockBackPos.y, t), p.z});
  }
  hurtTime -= dt;
  if (hurtTime <= 0.0f) {
    hurtTime = 0.0f;
    idleTime = GetScene().Random().Range(0.5f, 1.5f);
  }
}

void EnemyBehavior::StepDeath(bool entered) {
  if (!entered) return;
  SetVelocity({0.0f, 0.0f});
  if (anim != nullptr && anim->FindClip(Death_Ani_Name) != nullptr) {
    anim->Play(Death_Ani_Name);
  } else {
    // Without a death clip there is no animation event to wait for, so the enemy is hidden at
    // once.
    OnDeathEvent();
  }
}

void EnemyBehavior::FixedUpdate(float dt) {
  if (battleView == nullptr) return;
  // The order sets the priority. Hurt comes before Death, so a killing blow still flinches for its
  // 0.1 s; Death comes before Idle, so the idle time set at the end of the flinch cannot revive
  // the enemy.
  if (hurtTime > 0.0f) {
    curState = EnemyStateType::Hurt;
  } else if (curHp <= BigDouble(0.0, 0)) {
    curState = EnemyStateType::Death;
  } else if (idleTime > 0.0f) {
    curState = EnemyStateType::Idle;
  } else {
    curState = EnemyStateType::Walk;
  }
  // True only on the first step of a state. A second hit during a flinch extends `hurtTime` but
  // keeps the first knock-back target.
  const bool entered = curState != prevState;
  prevState = curState;
  switch (curState) {
    case EnemyStateType::Idle:
      StepIdle(dt, entered);
      break;
    case EnemyStateType::Walk:
      StepWalk(dt, entered);
      break;
    case EnemyStateType::Hurt:
      StepHurt(dt, entered);
      break;
    case EnemyStateType::Death:
      StepDeath(entered);
      break;
    case EnemyStateType::Attack:
      break;  // enemies never attack
  }
  if (!Object().ActiveSelf()) return;  // the death event hid it
  // Outside Play this cancels the speed the walk step has just set, while the state timers keep
  // running.
  if (battleView->battleState != BattleStateType::Play) SetVelocity({0.0f, 0.0f});
}

void EnemyBehavior::LateUpdate(float /*dt*/) {
  // The bar follows after the frame's physics, so that moving it never makes the ground
  // checks of the other enemies re-read every body.
  PlaceBar();
}

void EnemyBehavior::OnTakeDamage(const DamageInfo& info) {
  // An enemy at zero hit points is skipped even before its Death state begins, so several hits in
  // one frame report a single death.
  if (battleView == nullptr || curState == EnemyStateType::Death || curHp <= BigDouble(0.0, 0) ||
      battleView->battleState == BattleStateType::End) {
    return;
  }
  curHp -= info.damage;
  hurtTime = 0.1f;
  if (anim != nullptr) anim->Play(Hurt_Ani_Name);
  if (imageHpBar != nullptr)
    imageHpBar->fillAmount = static_cast<float>((curHp / maxHp).ToDouble());
  if (UserInfoDataBase::Inst().showDamageText) battleView->ShowDamageText(*this, info);
  if (curHp <= BigDouble(0.0, 0)) {
    battleView->services.Sound().PlayEffect("EnemyDeath", 0.7f);
    battleView->OnDieEnemy(*this);
    curHp = BigDouble(0.0, 0);
    // A dying enemy should stop catching hits; OnInitCharacter switches the box on again for its
    // next life.
    if (hitBox != nullptr) hitBox->SetEnabled(false);
    // The empty bar goes with the death: hidden (back to its pool) and no longer followed.
    if (engine::GameObject* bar = transHpBar.Get()) bar->SetActive(false);
    // The pool may give this bar to another enemy, and a kept reference would go on moving and
    // hiding it.
    transHpBar.Reset();
    imageHpBar = nullptr;
  }
}

void EnemyBehavior::OnDeathEvent() { HideWithBar(); }

void EnemyBehavior::HideWithBar() {
  Object().SetActive(false);
  if (engine::GameObject* bar = transHpBar.Get()) bar->SetActive(false);
}

void EnemyBehavior::ReceiveMessage(std::string_view message) {
  if (message == "OnDeathEvent") OnDeathEvent();
}

}  // namespace bw
