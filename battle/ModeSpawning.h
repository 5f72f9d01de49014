#pragma once
// What the battle modes share when they build a stage and lose an enemy: the map from its
// pool, enemies taken from their pools and placed in the enemy rectangle, and the kill rule.
#include <cstdint>
#include <functional>
#include <string>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"

namespace bw {

class BattleView;
class EnemyBehavior;

/// Hides the shown map and shows map `number` of `area` from the pool "{area}Map{number}"
/// (a free one, else one made from its template), then lets power saving draw it.
void ShowStageMap(BattleView& view, engine::Scene& scene, AreaType area, int32_t number);
/// An object of pool `poolName`; a pool not made yet is made from the template `find` gives.
/// Null when there is no object and no template.
engine::GameObject* TakeFromEnemyPool(engine::Scene& scene, const std::string& poolName,
                                      const std::function<const engine::GameObject*()>& find);
/// Places `obj` at x uniform across the enemy rectangle and y uniform from its bottom to
/// `yMax` (x drawn first).
void PlaceInEnemyArea(const BattleView& view, engine::IRandom& random, engine::GameObject& obj,
                      float yMax);
/// The kill rule of the modes: the enemy leaves the living list, the hero gains `exp` and the
/// experience bar is redrawn. True when that was the last enemy of a stage still playing.
bool RemoveKilledEnemy(BattleView& view, EnemyBehavior& enemy, const Farcount::BigDouble& exp);
/// The hero's stat sheet of this battle (empty without a hero).
const StatSheet& HeroStatSheet(const BattleView& view);

}  // namespace bw
