/*
 * Runs a companion as a small state machine: FixedUpdate counts the timers down, picks attack,
 * idle or walk from them, and runs that state's step. The throw runs apart from it, as a coroutine
 * started by the "OnThrowDamage" message, which moves the battle's one mana bullet to the hero and
 * then calls his mana regeneration. OnEnable has to find the battle view first, since without it
 * FixedUpdate does nothing.
 */
#include "battle/ServantBehavior.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleView.h"
#include "battle/PlayerBehavior.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace bw {

using engine::Vec2;
using engine::Vec3;

// Copies the settings but not the component pointers, the attack timers or started_, so a clone
// looks up its own components when it is first enabled.
ServantBehavior::ServantBehavior(const ServantBehavior& other)
    : ClonableComponent(other),
      platformLayerMask(other.platformLayerMask),
      nextMove(other.nextMove),
      moveSpeed(other.moveSpeed),
      idleTime(other.idleTime) {}

void ServantBehavior::OnEnable() {
  if (started_) return;
  started_ = true;
  battleView = BattleView::Inst();
  rigid2D = GetComponent<engine::Rigidbody2D>();
  anim = GetComponent<engine::Animator>();
  curState = EnemyStateType::Idle;
}

// Casts a ray down from 0.2 to the side given by the sign of f. It starts 0.01 above the servant's
// position and is 0.2 long, so ground more than 0.19 below counts as a ledge.
bool ServantBehavior::CheckGround(int f) const {
  const Vec3 p = GetTransform().Position();
  return GetScene()
      .Physics()
      .Raycast({p.x + static_cast<float>(f) * 0.2f, p.y + 0.01f}, {0.0f, -1.0f}, 0.2f,
               platformLayerMask)
      .has_value();
}

void ServantBehavior::StepWalk(float dt, bool entered) {
  engine::IRandom& random = GetScene().Random();
  if (entered) {
    if (anim != nullptr) anim->Play("Walk");
    moveTime = random.Range(1.0f, 3.0f);
    // Any draw other than 1 means left, so nextMove is never 0 and a walk always has a direction.
    nextMove = random.Range(-1, 2) == 1 ? 1 : -1;
  }
  Vec3 p = GetTransform().Position();
  // Past an edge the servant turns and is put back exactly on it. The comparisons are strict, so
  // standing on the edge does not turn it again in the next step.
  if (p.x > battleView->enemyCreateAreaMax.x) {
    nextMove = -nextMove;
    p.x = battleView->enemyCreateAreaMax.x;
    GetTransform().SetPosition(p);
  } else if (p.x < battleView->enemyCreateAreaMin.x) {
    nextMove = -nextMove;
    p.x = battleView->enemyCreateAreaMin.x;
    GetTransform().SetPosition(p);
  }
  Vec3 s = GetTransform().LocalScale();
  // A positive x scale goes with moving left and a negative one with moving right.
  if ((nextMove == -1 && s.x < 0.0f) || (nextMove == 1 && s.x > 0.0f)) {
    s.x = -s.x;
    GetTransform().SetLocalScale(s);
  }
  // Comes after the mirroring, so a turn at a ledge changes the velocity now and the facing in the
  // next step.
  if (!CheckGround(nextMove)) nextMove = -nextMove;
  const float vy = rigid2D != nullptr ? rigid2D->Velocity().y : 0.0f;
  if (rigid2D != nullptr) rigid2D->SetVelocity({moveSpeed * static_cast<float>(nextMove), vy});
  moveTime -= dt;
  if (moveTime <= 0.0f) {
    moveTime = 0.0f;
    // Giving idleTime a new value is what ends the walk: the next FixedUpdate sees it above 0 and
    // picks Idle.
    idleTime = random.Range(1.5f, 2.5f);
    if (rigid2D != nullptr) rigid2D->SetVelocity({0.0f, 0.0f});
  }
}

void ServantBehavior::FixedUpdate(float dt) {
  if (battleView == nullptr) return;
  if (battleView->battleState == BattleStateType::Play) {
    curAttackTime += dt;
    if (curAttackTime >= 4.0f) {
      // Subtracting instead of zeroing keeps the excess, so 4.01 leaves 0.01 and the rhythm does
      // not drift.
      curAttackTime -= 4.0f;
      attackTime = 0.8f;
    }
  }
  // Attack goes before idle, and idle before walk. idleTime runs down only while idling, so a rest
  // cut short by an attack goes on afterwards with the time it had left, while an interrupted walk
  // draws a new length and direction.
  curState = attackTime > 0.0f ? EnemyStateType::Attack
             : idleTime > 0.0f ? EnemyStateType::Idle
                               : EnemyStateType::Walk;
  const bool entered = curState != prevState;
  prevState = curState;
  switch (curState) {
    case EnemyStateType::Idle:
      if (entered) {
        if (anim != nullptr) anim->Play("Idle");
        if (rigid2D != nullptr) rigid2D->SetVelocity({0.0f, 0.0f});
      }
      idleTime = std::max(0.0f, idleTime - dt);
      break;
    case EnemyStateType::Walk:
      StepWalk(dt, entered);
      break;
    case EnemyStateType::Attack:
      if (entered) {
        if (anim != nullptr) anim->Play("Attack");
        if (rigid2D != nullptr) rigid2D->SetVelocity({0.0f, 0.0f});
      }
      attackTime = std::max(0.0f, attackTime - dt);
      break;
    default:
      break;
  }
}

void ServantBehavior::OnThrowDamage() {
  // There is one bullet object, so an older flight must stop before a new one starts, or two
  // routines would both move it.
  StopAllCoroutines();
  StartCoroutine(SimulateProjectile());
}

void ServantBehavior::ReceiveMessage(std::string_view message) {
  if (message == "OnThrowDamage") OnThrowDamage();
}

float ServantBehavior::LookAt2D(Vec2 v) {
  return static_cast<float>(std::atan2(v.y, v.x)) * engine::Rad_To_Deg;
}

engine::Routine ServantBehavior::SimulateProjectile() {
  engine::GameObject* bullet = battleView->servantManaBulletObj.Get();
  PlayerBehavior* hero = battleView->playerBehavior;
  if (bullet == nullptr || hero == nullptr) co_return;
  engine::Ref<engine::GameObject> bulletRef(bullet);
  bullet->SetActive(true);
  const float T = 1.0f;
  const Vec3 S = GetTransform().Position() + Vec3{0.0f, 1.2f, 0.0f};
  bullet->GetTransform().SetPosition(S);
  // The end point is read once at the throw. A hero who walks away still gets the mana when the
  // bullet reaches the old spot.
  const Vec3 E = hero->GetTransform().Position() + Vec3{0.0f, 0.5f, 0.0f};
  const float h = 2.0f;
  const float x0 = S.x, x1 = E.x, d = x1 - x0;
  for (;;) {
    // Looked up again in each step because the bullet can be gone after a wait.
    engine::GameObject* b = bulletRef.Get();
    if (b == nullptr) co_return;
    const float dt = GetScene().Clock().FixedDeltaTime();
    const Vec3 old = b->GetTransform().Position();
    const float step = std::fabs(d / T) * dt;
    float x = old.x;
    x = x1 > x ? std::min(x1, x + step) : std::max(x1, x - step);
    float y = E.y;
    // A straight line plus a parabola that is 0 at both ends and h at the middle: from height 1.2
    // to 0.5 the midpoint lies at 0.85 + 2 = 2.85. Without a horizontal distance the division has
    // no meaning, so y stays at the end height.
    if (std::fabs(d) > 1e-6f) {
      const float u = (x - x0) / d;
      y = engine::Lerp(S.y, E.y, u) + h * (x - x0) * (x - x1) / (d * d * -0.25f);
    }
    const Vec3 next{x, y, old.z};
    b->GetTransform().SetRotation(LookAt2D(next.XY() - old.XY()));
    b->GetTransform().SetPosition(next);
    if (Vec2::Distance(next.XY(), E.XY()) <= 0.01f) {
      hero->OnServantManaRegen();
      co_return;
    }
    co_await engine::WaitFixedStep();
  }
}

}  // namespace bw
