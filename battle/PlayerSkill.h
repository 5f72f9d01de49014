#pragma once
// The base of the hero's magic objects, and a stand-in magic that flies straight at the aim
// point and hits the first enemy it touches once. The ten real magics replace the stand-in.
#include <vector>

#include "battle/BattleAnimator.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

namespace bw {

class BattleView;
class PlayerBehavior;

/// A magic object taken from a skill pool; it hides itself (returning to the pool) at its end.
class PlayerSkill : public engine::Component, public IAnimationEventReceiver {
 public:
  PlayerBehavior* playerBehavior = nullptr;
  BattleView* battleView = nullptr;
  engine::Rigidbody2D* rigid2D = nullptr;
  BattleAnimator* anim = nullptr;
  engine::Collider2D* hitBox = nullptr;
  bool transed = false;
  int endCount = 0;
  bool end = false;
  int skillNum = 1;
  std::vector<engine::Collider2D*> targets;
  engine::LayerMask targetingLayer = engine::LayerBit(9);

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
  void OnAnimationEvent(const AnimationEvent& event) override;

 protected:
  PlayerSkill() = default;
  PlayerSkill(const PlayerSkill& other)
      : Component(other), skillNum(other.skillNum), targetingLayer(other.targetingLayer) {}
  void Awake() override;
  /// Stops moving and hitting and plays the end animation (whose end hides the object).
  void StopWith(const char* endAnimation);
};

/// Stand-in magic: flies at `moveSpeed` towards the aim point; the first enemy hit box it
/// touches takes one hit and the bolt ends; leaving the magic rectangle ends it too.
class PlaceholderSkill : public engine::ClonableComponent<PlaceholderSkill, PlayerSkill> {
 public:
  PlaceholderSkill(int magicNum, float speed, engine::LayerMask targets) : moveSpeed(speed) {
    skillNum = magicNum;
    targetingLayer = targets;
  }
  float moveSpeed = 10.0f;
  engine::Vec2 dir;
  float angle = 0.0f;

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;

 protected:
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace bw
