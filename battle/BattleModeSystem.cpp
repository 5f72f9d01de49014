/*
 * Supplies the steps that battle modes share, while the modes decide what a finished or failed
 * stage means. Two paths lead out of a running wave: RemoveDeadEnemy calls StageComplete when the
 * enemy list runs empty, and StepStageTimer calls StageFailed when the time is gone. The list is
 * filled by SpawnEnemy, which like ShowMap draws its objects from named pools through
 * TakeFromPool.
 */
#include "battle/BattleModeSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/scene/Scene.h"
#include "ui/ObjectPool.h"

namespace bw {

using Farcount::BigDouble;

// The timer, kill, reward and spawn code dereference `battleView` unchecked, so this must run
// before a battle starts.
void BattleModeSystem::LateStart() { battleView = BattleView::Inst(); }

void BattleModeSystem::OnGiveUp() {
  battleView->services.Display().OpenResultView(battleView->rewards, true, battleSystemType(),
                                                false);
}

// StageFailed must either leave `Play` or refill `elapsedTime`, or the next step runs out again.
// The text is written last and so shows a time that was refilled there.
void BattleModeSystem::StepStageTimer(float dt) {
  if (battleView->battleState != BattleStateType::Play) return;
  elapsedTime -= dt;
  if (elapsedTime <= 0.0f) {
    elapsedTime = 0.0f;
    battleView->OnStageTimeOver();
    StageFailed();
  }
  battleView->services.Display().SetTimeText(FormatTime(elapsedTime));
}

// Call it once per death: the experience is paid even if the enemy is no longer in the list. It is
// paid before StageComplete, so the last kill counts before the stage moves on.
void BattleModeSystem::RemoveDeadEnemy(EnemyBehavior& enemy) {
  auto& list = battleView->enemys;
  list.erase(std::remove(list.begin(), list.end(), &enemy), list.end());
  battleView->playerBehavior->AddExp(curExp);
  battleView->RefreshExpBar();
  if (list.empty() && battleView->battleState != BattleStateType::End) StageComplete();
}

// With 100 before and 150 now the gain is 50; a type absent before counts in full, and an
// unchanged one is left out.
std::map<MoneyType, Farcount::BigDouble> BattleModeSystem::GainedSince(
    const rules::Rewards& before) const {
  std::map<MoneyType, Farcount::BigDouble> gained;
  for (const auto& [type, total] : battleView->rewards) {
    const Farcount::BigDouble* had = before.Find(type);
    const Farcount::BigDouble gain = had == nullptr ? total : total - *had;
    if (gain > Farcount::BigDouble(0.0, 0)) gained[type] = gain;
  }
  return gained;
}

const StatSheet& BattleModeSystem::HeroStats() const {
  // Static, so the returned reference stays valid when there is no hero.
  static const StatSheet none;
  return battleView->playerBehavior != nullptr ? battleView->playerBehavior->allStats : none;
}

Farcount::BigDouble BattleModeSystem::HeroStat(StatType statType) const {
  return battleView->playerBehavior != nullptr ? battleView->playerBehavior->Stat(statType)
                                               : Farcount::BigDouble(0.0, 0);
}

engine::GameObject* BattleModeSystem::TakeFromPool(
    const std::string& poolName, const std::function<const engine::GameObject*()>& make,
    bool reuseActive) {
  ObjectPool& pool = *ObjectPool::Inst();
  engine::GameObject* obj =
      reuseActive ? pool.GetObjIfEmptyToCreate(poolName) : pool.GetInactiveObj(poolName);
  // With `reuseActive` an existing pool that gives nothing means null; a new object is made only
  // for an unknown name. Without it, a miss always asks `make()`.
  if (obj == nullptr && (!reuseActive || !pool.ContainsKey(poolName))) {
    if (const engine::GameObject* t = make()) {
      obj = &GetScene().Instantiate(*t);
      pool.CreatePool(poolName, *obj);
      obj->SetActive(true);
    }
  }
  return obj;
}

void BattleModeSystem::ShowMap(const std::string& poolName,
                               const std::function<const engine::GameObject*()>& make) {
  // Hidden before the lookup, which wants an inactive object, so the same map can be used again
  // for the next wave.
  if (engine::GameObject* old = battleView->mapObj.Get()) old->SetActive(false);
  engine::GameObject* map = TakeFromPool(poolName, make, false);
  if (map != nullptr) map->SetActive(true);
  battleView->mapObj = map;
  battleView->services.PowerSaving().EnableMapSprites();
}

void BattleModeSystem::SpawnEnemy(const std::string& poolName,
                                  const std::function<const engine::GameObject*()>& make,
                                  float yMax, const BigDouble& hp, MonsterGradeType grade) {
  engine::GameObject* obj = TakeFromPool(poolName, make, true);
  if (obj == nullptr) return;
  engine::IRandom& random = GetScene().Random();
  const float x = random.Range(battleView->enemyCreateAreaMin.x, battleView->enemyCreateAreaMax.x);
  const float y = random.Range(battleView->enemyCreateAreaMin.y, yMax);
  obj->GetTransform().SetPosition({x, y, 0.0f});
  auto* enemy = obj->GetComponent<EnemyBehavior>();
  // Only an object with an EnemyBehavior joins `enemys`; anything else could never die and would
  // keep the list from emptying.
  if (enemy == nullptr) return;
  enemy->OnInitCharacter(hp, grade);
  battleView->enemys.push_back(enemy);
}

// Rounding to whole hundredths before the split lets the carry reach the seconds: 9.999 becomes
// 1000 hundredths and shows "10.00", while 9.876 shows "09.88".
std::string BattleModeSystem::FormatTime(float seconds) {
  // Two integer digits at least and two decimals, rounded half away from zero.
  const double hundredths = std::floor(static_cast<double>(seconds) * 100.0 + 0.5);
  const auto whole = static_cast<long long>(hundredths / 100.0);
  const auto frac = static_cast<long long>(hundredths) - whole * 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld.%02lld", whole, frac < 0 ? -frac : frac);
  return buf;
}

}  // namespace bw
