/*
 * Runs a short charge followed by an aimed beam that damages what its hit box covers. InitSkill
 * shows the charge and starts BeamRoutine, which two fixed steps later turns the same object into
 * beam 1 and, when awakened, takes pooled objects for the other beams. Those go straight to
 * InitBeam, which starts no routine, so the sequence ends with them.
 */
#include "battle/skills/PlayerSkill9.h"

#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill9::Awake() {
  PlayerSkill::Awake();
  // Either part may be absent from a template, so later code tests both pointers before using
  // them.
  createEffectObj = FindPart(createEffectPath);
  beamObj = FindPart(beamPath);
  if (beamObj != nullptr) {
    if (auto* a = beamObj->GetComponent<engine::Animator>()) anim = a;
  }
}

void PlayerSkill9::InitSkill(PlayerBehavior& caster, bool isTransed) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  if (createEffectObj != nullptr) {
    createEffectObj->SetActive(true);
    createEffectObj->GetTransform().SetPosition(caster.skillSpawnPosition);
  }
  // Hides a beam left showing by an earlier use until it has been aimed.
  if (beamObj != nullptr) beamObj->SetActive(false);
  StartCoroutine(BeamRoutine());
}

engine::Routine PlayerSkill9::BeamRoutine() {
  co_await engine::WaitFixedStep();
  co_await engine::WaitFixedStep();
  if (playerBehavior == nullptr) co_return;
  InitBeam(*playerBehavior, transed, 1);
  if (!transed) co_return;
  // Each further beam waits one more fixed step, so beam 2 starts three steps after the cast and
  // beam 3 four.
  for (int number = 2; number <= 3; ++number) {
    co_await engine::WaitFixedStep();
    if (playerBehavior == nullptr) co_return;
    if (auto* beam = TakeSkill<PlayerSkill9>(SkillPoolName(skillNum)))
      beam->InitBeam(*playerBehavior, transed, number);
  }
}

void PlayerSkill9::InitBeam(PlayerBehavior& caster, bool isTransed, int number) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(caster.skillSpawnPosition);
  float angle = 0.0f;
  // The aim point is read when the beam starts, not at the cast, so a change during the charge
  // counts. The angle is kept for the turn below.
  AimAt(caster.curTouchPosition, &angle);
  if (beamObj != nullptr) {
    beamObj->SetActive(false);  // shown afresh: its animation starts from the beginning
    beamObj->SetActive(true);
  }
  if (number == 2 || number == 3) {
    if (createEffectObj != nullptr) createEffectObj->SetActive(false);
    // With an angle of 30 and a turn of 5, beam 2 points at 35 and beam 3 at 25; beam 1 skips this
    // and keeps the rotation from AimAt.
    const float turn = GetScene().Random().Range(2.0f, 13.0f);
    GetTransform().SetRotation(number == 2 ? angle + turn : angle - turn);
  }
}

void PlayerSkill9::OnThrowDamage() {
  skill_sound::Impact(skillNum, true);
  if (hitBox != nullptr) AreaQuery(*hitBox);
  HitTargets();
}

}  // namespace bw
