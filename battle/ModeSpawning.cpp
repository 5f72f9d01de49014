/*
 * Gives the battle modes their shared steps for filling a stage and removing a killed enemy. Maps
 * and enemies come from named pools, and a template is instantiated when the pool cannot serve,
 * the new object then joining the pool for reuse. The object pool must exist before either is
 * asked for.
 */
#include "battle/ModeSpawning.h"

#include <algorithm>

#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "engine/scene/Scene.h"
#include "ui/ObjectPool.h"

namespace bw {

void ShowStageMap(BattleView& view, engine::Scene& scene, AreaType area, int32_t number) {
  if (engine::GameObject* old = view.mapObj.Get()) old->SetActive(false);
  const std::string poolName = EnumName(area) + "Map" + std::to_string(number);
  ObjectPool& pool = *ObjectPool::Inst();
  engine::GameObject* map = pool.GetInactiveObj(poolName);
  if (map == nullptr) {
    if (const engine::GameObject* t = view.templates->FindMap(area, number)) {
      map = &scene.Instantiate(*t);
      pool.CreatePool(poolName, *map);
      map->SetActive(true);
    }
  }
  // Without a free map or a template this stores null, leaving the stage with no map.
  view.mapObj = map;
  view.services.PowerSaving().EnableMapSprites();
}

engine::GameObject* TakeFromEnemyPool(engine::Scene& scene, const std::string& poolName,
                                      const std::function<const engine::GameObject*()>& find) {
  ObjectPool& pool = *ObjectPool::Inst();
  engine::GameObject* obj = pool.GetObjIfEmptyToCreate(poolName);
  // `find` runs only for a pool that does not exist yet, so later requests skip the template
  // lookup.
  if (obj == nullptr && !pool.ContainsKey(poolName)) {
    if (const engine::GameObject* t = find()) {
      obj = &scene.Instantiate(*t);
      pool.CreatePool(poolName, *obj);
      obj->SetActive(true);
    }
  }
  return obj;
}

void PlaceInEnemyArea(const BattleView& view, engine::IRandom& random, engine::GameObject& obj,
                      float yMax) {
  const float x = random.Range(view.enemyCreateAreaMin.x, view.enemyCreateAreaMax.x);
  const float y = random.Range(view.enemyCreateAreaMin.y, yMax);
  obj.GetTransform().SetPosition({x, y, 0.0f});
}

bool RemoveKilledEnemy(BattleView& view, EnemyBehavior& enemy, const Farcount::BigDouble& exp) {
  auto& list = view.enemys;
  // Only the pointer leaves the list; the object itself stays, so its death can still play out.
  list.erase(std::remove(list.begin(), list.end(), &enemy), list.end());
  view.playerBehavior->AddExp(exp);
  view.RefreshExpBar();
  // The state check keeps a kill after the stage has ended from completing it again.
  return list.empty() && view.battleState != BattleStateType::End;
}

const StatSheet& HeroStatSheet(const BattleView& view) {
  // Static because the caller receives a reference that must outlive this call.
  static const StatSheet none;
  return view.playerBehavior != nullptr ? view.playerBehavior->allStats : none;
}

}  // namespace bw
