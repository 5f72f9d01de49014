#pragma once
// A complete battle scene without a window: the pools, the sound system, the battle
// controller, the adventure mode, the hero with its magic objects and the touch panel, built
// from the scene values. The game, the tools, the tests and the benchmarks all run battles
// through it; the game builds the same objects into its main scene.
#include <cstdint>
#include <memory>

#include "battle/BattleConfig.h"
#include "battle/BattleServices.h"
#include "battle/BattleTemplates.h"
#include "engine/scene/Scene.h"

namespace bw {

class BattleAdventureSystem;
class BattleDevildomInvasionSystem;
class BattlePortalSystem;
class BattleBossRushSystem;
class BattleView;
class ObjectPool;
class PlayerBehavior;
class SceneBossKeyRules;
class SoundSystem;
class TouchPanel;

/// One battle scene and its main objects.
class BattleScene {
 public:
  BattleScene(const BattleConfig& config, BattleServices services = {}, uint64_t seed = 0x5eed);
  /// Builds the battle's objects into an existing scene, which keeps its clock and random
  /// source; its object pool is shared when it has one.
  BattleScene(engine::Scene& scene, const BattleConfig& config, BattleServices services = {});
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;
  ~BattleScene();

  engine::Scene& GetScene() { return *scene_; }
  BattleTemplates& Templates() { return *templates_; }
  ObjectPool& Pool() { return *pool_; }
  BattleView& View() { return *view_; }
  PlayerBehavior& Hero() { return *hero_; }
  BattleAdventureSystem& Adventure() { return *adventure_; }
  BattleDevildomInvasionSystem& Invasion() { return *invasion_; }
  BattlePortalSystem& Portal() { return *portal_; }
  BattleBossRushSystem& BossRush() { return *bossRush_; }
  TouchPanel& Touch() { return *touch_; }
  /// The scene's sound system (silent: no audio device is given to a headless battle).
  SoundSystem& Sound() { return *sound_; }

  /// Runs `steps` frames of one fixed step each.
  void Step(int steps = 1);
  /// Runs whole fixed steps for `seconds` of game time.
  void RunSeconds(double seconds);
  /// A hash of the battle's state: position, timer, hero, records' level and money, enemies
  /// (and the rush's kind and best stages while a boss rush runs).
  uint64_t StateHash() const;

 private:
  void Build(const BattleConfig& config, BattleServices services);

  std::unique_ptr<engine::Scene> ownedScene_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<BattleTemplates> templates_;
  ObjectPool* pool_ = nullptr;
  BattleView* view_ = nullptr;
  PlayerBehavior* hero_ = nullptr;
  BattleAdventureSystem* adventure_ = nullptr;
  BattleDevildomInvasionSystem* invasion_ = nullptr;
  BattlePortalSystem* portal_ = nullptr;
  BattleBossRushSystem* bossRush_ = nullptr;
  TouchPanel* touch_ = nullptr;
  SoundSystem* sound_ = nullptr;
  std::unique_ptr<SceneBossKeyRules> bossKeys_;
  float fixedDt_ = 0.02f;
};

}  // namespace bw
