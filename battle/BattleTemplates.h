#pragma once
// The object templates of the battle (maps, enemies, bosses, servants, hero forms) and the
// scene objects the battle screen starts with (bar, damage number, money effect, mana
// bullet). Until packaged templates are available they are built here in code
// from the scene values; each is built once, kept hidden, and copied by instantiation.
#include <cstdint>
#include <map>
#include <string>

#include "battle/BattleConfig.h"
#include "core/Enums.h"
#include "engine/scene/GameObject.h"

namespace bw::engine {
class Scene;
}

namespace bw {

/// Templates by path ("Maps/Forest/3", "Enemys/Forest/2", "Bosss/Forest/1", "Servants/1",
/// "Polymorphs/1"); nothing for numbers outside the known range.
class BattleTemplates {
 public:
  BattleTemplates(engine::Scene& scene, const BattleConfig& config);
  BattleTemplates(const BattleTemplates&) = delete;
  BattleTemplates& operator=(const BattleTemplates&) = delete;

  const engine::GameObject* FindMap(AreaType areaType, int64_t idx);
  const engine::GameObject* FindEnemy(AreaType areaType, int32_t idx);
  const engine::GameObject* FindBoss(AreaType areaType, int64_t idx);
  const engine::GameObject* FindServant(int32_t idx);
  const engine::GameObject* FindPolymorph(int32_t idx, UpgradeType upgradeType);

  // Scene objects (hidden, ready to become the first members of their pools).
  engine::GameObject& MakeHpBar();
  engine::GameObject& MakeDamageText();
  engine::GameObject& MakeMoneyEffect();
  engine::GameObject& MakeManaBullet();
  engine::GameObject& MakeEffect(const std::string& name);

  /// Templates built so far (for tests).
  size_t BuiltCount() const { return built_.size(); }

 private:
  const engine::GameObject* Cached(const std::string& path);
  engine::GameObject& NewTemplate(const std::string& path);
  engine::GameObject& BuildEnemy(const std::string& path, float scale);

  engine::Scene* scene_;
  BattleConfig config_;
  std::map<std::string, engine::Ref<engine::GameObject>> built_;
};

}  // namespace bw
