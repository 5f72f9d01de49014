#pragma once
// The object templates of the battle (maps, enemies, bosses, servants, hero forms) and the
// scene objects the battle screen starts with (bar, damage number, money effect, mana
// bullet). Maps, enemies, bosses, hero forms and effects come from the packaged art templates,
// with the battle's behaviours attached here; what has no packaged template (a number outside
// the packaged range) is built in code from the scene values. Each is built
// once, kept hidden, and copied by instantiation.
#include <cstdint>
#include <map>
#include <string>

#include "battle/BattleConfig.h"
#include "core/Enums.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"

namespace bw::engine {
class Scene;
}

namespace bw {

/// The component kinds the battle's templates use: the engine's, the art's and the magics'.
const engine::ComponentRegistry& BattleTemplateRegistry();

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
  /// The templates of a Devildom system, by its enumeration name ("Maps/DevildomInvasion/3").
  const engine::GameObject* FindMapDevildom(BattleSystemType system, int64_t idx);
  const engine::GameObject* FindEnemyDevildom(BattleSystemType system, int32_t idx);
  const engine::GameObject* FindBossDevildom(BattleSystemType system, int64_t idx);
  const engine::GameObject* FindServant(int32_t idx);
  const engine::GameObject* FindPolymorph(int32_t idx, UpgradeType upgradeType);

  // Scene objects (hidden, ready to become the first members of their pools).
  engine::GameObject& MakeHpBar();
  engine::GameObject& MakeDamageText();
  engine::GameObject& MakeMoneyEffect();
  engine::GameObject& MakeManaBullet();
  /// "LevelUpEffect" is made from the template "Effects/LevelUp" (likewise for other names
  /// ending in "Effect"); without one, an object with a plain "Effect" clip.
  engine::GameObject& MakeEffect(const std::string& name);

  /// Templates built so far (for tests).
  size_t BuiltCount() const { return built_.size(); }

 private:
  const engine::GameObject* Cached(const std::string& path);
  engine::GameObject& NewTemplate(const std::string& path);
  /// A hidden instance of the packaged template at `path`, or nullptr when there is none.
  engine::GameObject* FromLibrary(const std::string& path, const std::string& keepAs);
  engine::GameObject& BuildEnemy(const std::string& path, float scale);
  engine::GameObject& AttachEnemy(engine::GameObject& e);
  const engine::GameObject* FindMapIn(const std::string& folder, int64_t idx);
  const engine::GameObject* FindEnemyIn(const std::string& folder, int32_t idx);
  const engine::GameObject* FindBossIn(const std::string& folder, int64_t idx);

  engine::Scene* scene_;
  BattleConfig config_;
  engine::TemplateLibrary library_;
  std::map<std::string, engine::Ref<engine::GameObject>> built_;
};

}  // namespace bw
