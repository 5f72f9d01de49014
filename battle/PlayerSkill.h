#pragma once
// The base of the hero's magic objects: the caster, the body and hit box, the end animation,
// area queries on the enemy hit-box layer and single hits that ask the hero for the damage.
// The ten magics (battle/skills/) derive from it.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw::engine {
class Animator;
}

namespace bw {

class BattleView;
class EnemyBehavior;
class PlayerBehavior;

/// A magic object taken from a skill pool; it hides itself (returning to the pool) at its end.
class PlayerSkill : public engine::Component {
 public:
  PlayerBehavior* playerBehavior = nullptr;
  BattleView* battleView = nullptr;
  engine::Rigidbody2D* rigid2D = nullptr;
  engine::Animator* anim = nullptr;
  engine::Collider2D* hitBox = nullptr;
  bool transed = false;
  int endCount = 0;
  bool end = false;
  int skillNum = 1;
  std::vector<engine::Collider2D*> targets;
  engine::LayerMask targetingLayer = engine::LayerBit(9);
  /// The look shown only when awakened (the child "AwakenedLook", when there is one).
  engine::GameObject* awakenedLook = nullptr;

  virtual void InitSkill(PlayerBehavior& caster, bool isTransed);
  virtual void OnThrowDamage() {}
  virtual void OnThrowDamage(int num) { (void)num; }
  virtual void OnTransEvent(int num) { (void)num; }
  /// Hides the skill object.
  virtual void OnEndEvent();

  /// Outside the magic rectangle of the battle screen.
  bool ReachedLimitArea() const;
  /// Within 0.5 of the hero's cast point.
  bool ReachedStartPosition() const;

  /// One hit: the hero rolls the damage of this magic.
  void Hit(EnemyBehavior& enemy);
  /// One hit on every enemy alive now, from the last of the living list to the first. A
  /// kill leaves the list at once; the sweep still reaches every other enemy.
  void HitAllLivingEnemies();

  /// The enemy whose hit box `collider` is (nullptr for anything else).
  static EnemyBehavior* EnemyOf(const engine::Collider2D& collider);
  /// The enemy object still exists: not destroyed. One that died and went back to its pool is
  /// only hidden and still counts; a hit on it is ignored while it has no hit points.
  static bool Exists(const engine::Ref<EnemyBehavior>& enemy);

 protected:
  PlayerSkill() = default;
  PlayerSkill(const PlayerSkill& other)
      : Component(other), skillNum(other.skillNum), targetingLayer(other.targetingLayer) {}
  void Awake() override;

  /// Stops moving and hitting and plays the end animation (whose end hides the object).
  void StopWith(const char* endAnimation);
  /// Plays a clip of the animated part, when there is one.
  void PlayAnimation(const std::string& name);
  /// The direction towards `point` (the normalised 3D difference, x and y used) and its angle
  /// in degrees; the object is turned by that angle.
  engine::Vec2 AimAt(engine::Vec3 point, float* angleOut = nullptr);
  /// Every enabled non-trigger collider on the targeting layer overlapping `area`, into
  /// `targets` (cleared first).
  void AreaQuery(const engine::Collider2D& area);
  /// One hit on each enemy of `targets`, in list order.
  void HitTargets();
  /// Flies by velocity (`dir` × `speed`).
  void Fly(engine::Vec2 dir, float speed);
  /// A descendant object by path, for template settings that name parts.
  engine::GameObject* FindPart(const std::string& path) const;
};

}  // namespace bw
