/*
 * Shows one hit by storing its text, kind and colour for the label to read, then hides the object
 * after `inactiveTime`.
 */
#include "battle/DamageText.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace bw {

void DamageText::Awake() { anim = GetComponent<engine::Animator>(); }

void DamageText::ShowDamageText(EnemyBehavior& enemy, const DamageInfo& info) {
  enemyBehavior = &enemy;
  text = info.damageText;
  isCri = info.isCri;
  isSuperCri = info.isSuperCri;
  // Super-critical is tested first because PlayerBehavior marks such a hit as critical too.
  color = info.isSuperCri ? Super_Cri_Color : info.isCri ? Cri_Color : Normal_Color;
  if (anim != nullptr) anim->Play("DamageTextShow");
  StopAllCoroutines();
  Invoke(inactiveTime, [this] { OnEndEvent(); });
}

void DamageText::OnEndEvent() { Object().SetActive(false); }

}  // namespace bw
