#pragma once
// Magic 3: a burst at the aim point; awakened, extra parts burst a moment later.
#include <string>
#include <vector>

#include "battle/PlayerSkill.h"

namespace bw {

/// The burst of magic 3.
class PlayerSkill3 : public engine::ClonableComponent<PlayerSkill3, PlayerSkill> {
 public:
  PlayerSkill3() { skillNum = 3; }

  std::vector<engine::Collider2D*> transHitBoxs;
  std::vector<engine::GameObject*> transChildObjs;
  int throwDamageCount = 0;
  std::vector<std::string> transPartPaths;  // template setting: the awakened parts

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  void OnThrowDamage() override;
  void OnEndEvent() override;

 protected:
  void Awake() override;
};

}  // namespace bw
