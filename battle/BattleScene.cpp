/*
 * Assembles a playable battle in a scene and drives it with fixed ticks. Both constructors end in
 * Build, which sets the collision rules, then creates the templates, pool, sound system, view, the
 * four mode systems, the hero and the touch panel, and joins them with raw pointers. The LateStart
 * calls come last, once those pointers are set. After that Step and RunSeconds advance the scene,
 * and StateHash folds the outcome into one number by which two runs can be compared.
 */
#include "battle/BattleScene.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleBossRushSystem.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "battle/BattlePortalSystem.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "battle/SceneBossKeyRules.h"
#include "battle/TouchPanel.h"
#include "battle/skills/SkillObjects.h"
#include "engine/physics/Physics2D.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"
#include "ui/SoundSystem.h"

namespace bw {

// Creates and owns the scene. The step length goes to the clock, the fixed-step runner and
// fixedDt_ alike, so that a tick of fixedDt_ seconds amounts to one fixed step.
BattleScene::BattleScene(const BattleConfig& config, BattleServices services, uint64_t seed) {
  engine::SceneOptions options;
  options.fixedDeltaTime = config.fixedDeltaTime;
  options.randomSeed = seed;
  ownedScene_ = std::make_unique<engine::Scene>("Main", options);
  scene_ = ownedScene_.get();
  scene_->SetRandom(std::make_unique<engine::SeededRandom>(seed));
  fixedDt_ = config.fixedDeltaTime;
  scene_->Clock().SetFixedDeltaTime(fixedDt_);
  scene_->FixedSteps().SetStepSeconds(fixedDt_);
  Build(config, services);
}

// ownedScene_ stays null here, so the caller's scene has to outlive this object. The step comes
// from that scene's clock, not from the config, and is read once: a later change of the clock does
// not reach fixedDt_.
BattleScene::BattleScene(engine::Scene& scene, const BattleConfig& config, BattleServices services)
    : scene_(&scene) {
  fixedDt_ = scene.Clock().FixedDeltaTime();
  Build(config, services);
}

void BattleScene::Build(const BattleConfig& config, BattleServices services) {
  engine::Physics2D& physics = scene_->Physics();
  physics.SetGravity(config.gravity);
  // Clears the whole matrix first, so that only the three pairs enabled below can touch. In a
  // borrowed scene this also overwrites the pairs it had set before.
  for (int a = 0; a < engine::Layer_Count; ++a) {
    for (int b = 0; b < engine::Layer_Count; ++b) physics.SetLayerCollision(a, b, false);
  }
  physics.SetLayerCollision(config.enemyBodyLayer, config.groundLayer, true);
  physics.SetLayerCollision(config.servantLayer, config.groundLayer, true);
  physics.SetLayerCollision(config.targetLayer, config.magicLayer, true);

  templates_ = std::make_unique<BattleTemplates>(*scene_, config);
  // Inside the main scene the battle shares the scene's pool and sound system.
  ObjectPool* shared = ObjectPool::Inst();
  // A pool of another scene is not taken: its objects would belong to that scene and not be ticked
  // with this battle.
  pool_ = shared != nullptr && &shared->GetScene() == scene_
              ? shared
              : &scene_->CreateObject("ObjectPool").AddComponent<ObjectPool>();
  SoundSystem* sharedSound = SoundSystem::Inst();
  sound_ = sharedSound != nullptr && &sharedSound->GetScene() == scene_
               ? sharedSound
               : &scene_->CreateObject("SoundSystem").AddComponent<SoundSystem>();
  view_ =
      &scene_->CreateObject("BattleView").AddComponent<BattleView>(config, services, *templates_);
  adventure_ = &scene_->CreateObject("BattleAdventureSystem").AddComponent<BattleAdventureSystem>();
  adventure_->enemyCount = config.enemyCount;
  adventure_->stageTime = config.stageTime;
  bossKeys_ = std::make_unique<SceneBossKeyRules>();
  // The adventure gets only a raw pointer; bossKeys_ keeps the ownership.
  adventure_->bossKeyRules = bossKeys_.get();
  view_->battleModeSystems.push_back(adventure_);
  invasion_ = &scene_->CreateObject("BattleDevildomInvasionSystem")
                   .AddComponent<BattleDevildomInvasionSystem>();
  invasion_->enemyCount = config.enemyCount;
  invasion_->stageTime = config.stageTime;
  view_->battleModeSystems.push_back(invasion_);
  portal_ = &scene_->CreateObject("BattlePortalSystem").AddComponent<BattlePortalSystem>();
  portal_->enemyCount = config.enemyCount;
  portal_->stageTime = config.stageTime;
  view_->battleModeSystems.push_back(portal_);
  bossRush_ = &scene_->CreateObject("BattleBossRushSystem").AddComponent<BattleBossRushSystem>();
  bossRush_->enemyCount = config.enemyCount;
  bossRush_->stageTime = config.stageTime;
  view_->battleModeSystems.push_back(bossRush_);

  // Built before the hero because its constructor takes both object lists, along with the pool
  // names they were built from.
  const SkillObjects skillObjects =
      BuildSkillObjects(*scene_, config.skillPoolNames, config.skillOtherPoolNames);
  const std::vector<engine::GameObject*>& skills = skillObjects.skills;
  const std::vector<engine::GameObject*>& others = skillObjects.others;
  engine::GameObject& heroObj = scene_->CreateObject("Player");
  heroObj.GetTransform().SetPosition({config.heroPosition.x, config.heroPosition.y, 0.0f});
  engine::GameObject& levelUp = templates_->MakeEffect("LevelUpEffect");
  levelUp.SetParent(&heroObj, false);
  engine::GameObject& potion = templates_->MakeEffect("ManaPotionEffect");
  potion.SetParent(&heroObj, false);
  hero_ = &heroObj.AddComponent<PlayerBehavior>(skills, others, config.skillPoolNames,
                                                config.skillOtherPoolNames);
  hero_->levelUpEffect = &levelUp;
  hero_->manaPotionEffect = &potion;
  view_->playerBehavior = hero_;
  // Hidden only after the view knows the hero, which stays inactive when Build ends.
  heroObj.SetActive(false);

  touch_ = &scene_->CreateObject("TouchPanel").AddComponent<TouchPanel>();

  // Drawn only: the rift at the middle of the enemies' spawn area, hidden until a portal wave.
  engine::GameObject& rift = templates_->MakeEffect("RiftEffect");
  // The midpoint of the area's corners: x from 2 to 6 puts the rift at 4.
  rift.GetTransform().SetPosition(
      {(config.enemyCreateAreaMin.x + config.enemyCreateAreaMax.x) * 0.5f,
       (config.enemyCreateAreaMin.y + config.enemyCreateAreaMax.y) * 0.5f, 0.0f});
  rift.SetActive(false);
  portal_->riftEffect = &rift;

  // Started by hand and in this order, after the hero, the mode list and the rift are in place.
  // Moving one of these calls up would let it run against pointers that are still null.
  sound_->LateStart();
  view_->LateStart();
  adventure_->LateStart();
  invasion_->LateStart();
  portal_->LateStart();
  bossRush_->LateStart();
}

// Defaulted here rather than in the header, since unique_ptr needs the full SceneBossKeyRules type
// to delete it. ownedScene_ is declared first and therefore destroyed last, after the templates
// built in it.
BattleScene::~BattleScene() = default;

void BattleScene::Step(int steps) {
  for (int i = 0; i < steps; ++i) scene_->Tick(fixedDt_);
}

void BattleScene::RunSeconds(double seconds) {
  // Rounds to the nearest whole step: with a step of 0.02, 1 second gives 50 ticks and 0.005
  // seconds gives none.
  const auto steps = static_cast<int64_t>(std::llround(seconds / static_cast<double>(fixedDt_)));
  for (int64_t i = 0; i < steps; ++i) scene_->Tick(fixedDt_);
}

namespace {
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Mixes a byte in before multiplying, so the result depends on the order of the bytes as well
    // as their values.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(T v) {
    // Hashes the raw bytes of the value, so its type must have no padding. Floats count by bit
    // pattern: 0.0 and -0.0 give different hashes.
    Bytes(&v, sizeof v);
  }
  void Add(const Farcount::BigDouble& v) {
    // Goes field by field, which keeps any padding of the struct out of the hash.
    Add(v.mantissa);
    Add(v.exponent);
  }
};
}  // namespace

// The order and the types of the Add calls are part of the result; changing either changes the
// hash of an unchanged battle. The adventure's fields go in whichever mode is running.
uint64_t BattleScene::StateHash() const {
  Hasher h;
  const BattleView& v = *view_;
  h.Add(static_cast<int>(v.battleState));
  h.Add(v.battlePlaying);
  h.Add(static_cast<int>(adventure_->areaType));
  h.Add(static_cast<int>(adventure_->stageLevelType));
  h.Add(adventure_->stageIdx);
  h.Add(adventure_->elapsedTime);
  h.Add(adventure_->clearedStages);
  h.Add(adventure_->failedStages);
  const UserInfoDataBase& info = UserInfoDataBase::Inst();
  h.Add(info.level);
  h.Add(info.curExp);
  for (const auto& [type, amount] : v.rewards) {
    h.Add(static_cast<int>(type));
    h.Add(amount);
  }
  h.Add(hero_->curMp);
  // Added only while the rush is the current mode, so its leftover state and best stages do not
  // alter the hashes of other battles.
  if (v.curBattleModeSystem == bossRush_) {
    const BattleBossRushSystem& rush = *bossRush_;
    h.Add(static_cast<int>(rush.bossRushType));
    h.Add(static_cast<int>(rush.areaType));
    h.Add(rush.stageIdx);
    h.Add(rush.elapsedTime);
    h.Add(rush.clearedStages);
    h.Add(rush.failedStages);
    h.Add(rush.EndPopupShown());
    UserBattleDataBase& progress = UserBattleDataBase::Inst();
    for (const auto* r : {&progress.bossRushStageDataM2(), &progress.bossRushStageDataM3()}) {
      h.Add(r->clearStageNum);
      h.Add(r->keyCount);
    }
  }
  // Follows the order of the list, so the same enemies in another order hash differently.
  for (const EnemyBehavior* e : v.enemys) {
    const engine::Vec3 p = e->GetTransform().Position();
    h.Add(p.x);
    h.Add(p.y);
    h.Add(e->curHp);
    h.Add(static_cast<int>(e->curState));
  }
  return h.h;
}

}  // namespace bw
