/*
 * Plays a chain of strikes in which each strike, a pooled object of its own, starts its successor.
 * InitSkill begins with a snapshot of the current enemies, and InitStrike receives the position,
 * the strike number and the remaining candidates. NextStrike picks a candidate at random and hands
 * the rest on, while damage comes separately through OnThrowDamage.
 */
#include "battle/skills/PlayerSkill7.h"

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/skills/SkillPool.h"
#include "battle/skills/SkillSounds.h"
#include "engine/scene/Scene.h"

namespace bw {

void PlayerSkill7::InitSkill(PlayerBehavior& caster, bool isTransed) {
  BattleView* view = BattleView::Inst();
  std::vector<engine::Ref<EnemyBehavior>> living;
  if (view != nullptr) living.assign(view->enemys.begin(), view->enemys.end());
  InitStrike(caster, isTransed, caster.curTouchPosition, 1, living);
}

void PlayerSkill7::InitStrike(PlayerBehavior& caster, bool isTransed, engine::Vec3 position,
                              int number, const std::vector<engine::Ref<EnemyBehavior>>& enemies) {
  PlayerSkill::InitSkill(caster, isTransed);
  skill_sound::Cast(skillNum);
  GetTransform().SetPosition(position);
  allEnemys = enemies;
  createCount = number;
  StartCoroutine(NextStrike());
}

engine::Routine PlayerSkill7::NextStrike() {
  co_await engine::WaitFixedStep();
  co_await engine::WaitFixedStep();
  // Enemies can disappear during the two waited steps; dropping null references here is what lets
  // the chosen one be used below without a check.
  std::erase_if(allEnemys, [](const engine::Ref<EnemyBehavior>& e) { return e.Get() == nullptr; });
  // createCount is this strike's own number: normally 1 and 2 continue and 3 stops, awakened 1 to
  // 5 continue and 6 stops.
  if (allEnemys.empty() || LimitReached() || playerBehavior == nullptr) co_return;
  const int i = GetScene().Random().Range(0, static_cast<int>(allEnemys.size()));
  EnemyBehavior* next = allEnemys[static_cast<size_t>(i)].Get();
  // Removed before the list is handed on, so no later strike draws the same enemy again.
  allEnemys.erase(allEnemys.begin() + i);
  if (auto* strike = TakeSkill<PlayerSkill7>(SkillPoolName(skillNum))) {
    strike->InitStrike(*playerBehavior, transed, next->GetTransform().Position(), createCount + 1,
                       allEnemys);
  }
}

void PlayerSkill7::OnThrowDamage() {
  if (hitBox != nullptr) AreaQuery(*hitBox);
  skill_sound::Impact(skillNum);
  HitTargets();
}

}  // namespace bw
