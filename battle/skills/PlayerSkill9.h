#pragma once
// Magic 9: a beam from the hero's cast point towards the aim point after a short charge;
// awakened, two more beams follow, a few degrees above and below.
#include <string>

#include "battle/PlayerSkill.h"
#include "engine/time/Routine.h"

namespace bw {

/// A beam of magic 9.
class PlayerSkill9 : public engine::ClonableComponent<PlayerSkill9, PlayerSkill> {
 public:
  PlayerSkill9() { skillNum = 9; }

  engine::GameObject* createEffectObj = nullptr;
  engine::GameObject* beamObj = nullptr;    // the animated beam part
  std::string createEffectPath = "Charge";  // template settings
  std::string beamPath = "Beam";

  void InitSkill(PlayerBehavior& caster, bool isTransed) override;
  /// Beam number 1 keeps the exact angle and the charge; 2 and 3 turn 2 to 13 degrees up
  /// or down and hide the charge.
  void InitBeam(PlayerBehavior& caster, bool isTransed, int number);
  void OnThrowDamage() override;

 protected:
  void Awake() override;

 private:
  engine::Routine BeamRoutine();
};

}  // namespace bw
