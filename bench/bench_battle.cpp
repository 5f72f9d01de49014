// Battle speed: one fixed step of a stage (14 enemies, 20 flying magics), a stress step (500
// enemies, 1,000 magics), and an hour of Forest normal stages in game seconds per wall second,
// beside an hour of Devildom invasion stages (three waves each) by a hero that clears them and
// an hour of boss rushes (Money2 and Money3), and one step of a portal stage with its scaled
// mana costs beside one of an adventure stage, in the same run.
// The step benchmarks run a fixed 500 steps so that the field
// reaches its steady state (damage numbers live for a while and pile up first); they report
// the first, median and last step and the live objects at the end, and the median step per
// live object; the stress step also fits its steady steps' times to the active objects and the
// trigger contacts (a fixed part, nanoseconds per active object and per contact).
// Baselines in the same run: a step of an empty scene and of a scene holding the same bodies
// without battle behaviours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "battle/BattleAdventureSystem.h"
#include "battle/BattleBossRushSystem.h"
#include "battle/BattleConfig.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleView.h"
#include "battle/EnemyBehavior.h"
#include "battle/LevelOnlyStatSource.h"
#include "battle/PlayerBehavior.h"
#include "battle/PlayerSkill.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

using namespace bw;

namespace {

BattleConfig Config(int enemies) {
  std::string error;
  auto c = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  if (!c) throw std::runtime_error(error);
  c->enemyCount = enemies;
  c->stageTime = 1e9f;  // the stage never times out during a measurement
  return *c;
}

class NoSave : public IRecordSaver {
 public:
  void SaveUserDataAll() override {}
};

// Enemies that cannot die, magics that keep flying: the field stays the same size.
class SteadyStats : public IStatSource {
 public:
  StatSheet GetAllStats() override {
    StatSheet s;
    s[StatType::TotalMagicPower] = Farcount::BigDouble(0.0, 0);
    s[StatType::TotalMana] = Farcount::BigDouble(1.0, 9);
    s[StatType::CriticalChance] = Farcount::BigDouble(10.0);
    return s;
  }
};

struct Field {
  SteadyStats stats;
  NoSave saver;
  std::unique_ptr<BattleScene> battle;
  int skills;

  Field(int enemies, int flyingSkills) : skills(flyingSkills) {
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    UserInfoDataBase::Inst().autoAttack = false;
    UserInfoDataBase::Inst().showDamageText = true;
    UserInfoDataBase::Inst().AddShowedTutoralNum(3);
    BattleServices services;
    services.stats = &stats;
    battle = std::make_unique<BattleScene>(Config(enemies), services, 7);
    battle->GetScene().SetDrawn(false);
    battle->View().saver = &saver;
    battle->View().OnLoadBattleSystem(BattleSystemType::Adventure, BattleModeType::Normal,
                                      AreaType::Forest, StageLevelType::Level1, 1);
    battle->RunSeconds(1.0);  // enemies land
    TopUp();
  }
  // Keeps `skills` real flying magics in the air (bolt, blade, chain bolt and wave in turn),
  // aimed at random points of the enemy rectangle; those that end are cast again.
  void TopUp() {
    static constexpr int Flying[] = {1, 2, 4, 5};
    ObjectPool& pool = battle->Pool();
    int active = 0;
    for (int m : Flying) {
      for (const auto& o : pool.GetMembers("Sk" + std::to_string(m)))
        active += o && o->ActiveSelf() ? 1 : 0;
    }
    engine::IRandom& random = battle->GetScene().Random();
    PlayerBehavior& hero = battle->Hero();
    for (; active < skills; ++active) {
      const int m = Flying[next++ % 4];
      hero.curTouchPosition = {random.Range(-1.5f, 5.0f), random.Range(-2.0f, 1.0f), 0.0f};
      if (auto* obj = pool.GetObjIfEmptyToCreate("Sk" + std::to_string(m)))
        obj->GetComponent<PlayerSkill>()->InitSkill(hero, false);
    }
  }
  size_t next = 0;
};

struct ObjectCount {
  size_t all = 0;
  size_t active = 0;
};

void CountObjects(const engine::GameObject& o, ObjectCount& count) {
  ++count.all;
  count.active += o.ActiveInHierarchy() ? 1 : 0;
  for (size_t i = 0; i < o.ChildCount(); ++i) CountObjects(o.Child(i), count);
}

ObjectCount CountObjects(engine::Scene& scene) {
  ObjectCount count;
  for (size_t i = 0; i < scene.RootCount(); ++i) CountObjects(scene.Root(i), count);
  return count;
}

// Args: enemies, flying magics.
// Least squares of the steady steps' times against their live objects and trigger contacts:
// what a step costs with neither, and per active object and per contact.
struct StepFit {
  double fixedMs = 0, nsPerActive = 0, nsPerContact = 0;
};

StepFit FitSteps(const std::vector<double>& ms, const std::vector<double>& active,
                 const std::vector<double>& contacts, size_t from) {
  // Normal equations of ms = c0 + c1 * active + c2 * contacts.
  double m[3][4] = {};
  for (size_t i = from; i < ms.size(); ++i) {
    const double x[3] = {1.0, active[i], contacts[i]};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += x[r] * x[c];
      m[r][3] += x[r] * ms[i];
    }
  }
  for (int p = 0; p < 3; ++p) {  // Gauss-Jordan; the system is tiny and well scaled enough
    if (m[p][p] == 0.0) return {};
    for (int r = 0; r < 3; ++r) {
      if (r == p) continue;
      const double f = m[r][p] / m[p][p];
      for (int c = p; c < 4; ++c) m[r][c] -= f * m[p][c];
    }
  }
  return {m[0][3] / m[0][0], m[1][3] / m[1][1] * 1e6, m[2][3] / m[2][2] * 1e6};
}

void BM_BattleStep(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<double> ms, active, contacts;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    field.TopUp();
    field.battle->Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    state.PauseTiming();
    active.push_back(static_cast<double>(CountObjects(field.battle->GetScene()).active));
    contacts.push_back(
        static_cast<double>(field.battle->GetScene().Physics().TriggerContactCount()));
    state.ResumeTiming();
  }
  const ObjectCount live = CountObjects(field.battle->GetScene());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
  state.counters["first_ms"] = ms.empty() ? 0.0 : ms.front();
  state.counters["median_ms"] = median;
  state.counters["last_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["max_ms"] = sorted.empty() ? 0.0 : sorted.back();
  state.counters["objects"] = static_cast<double>(live.all);
  state.counters["active"] = static_cast<double>(live.active);
  state.counters["ns_per_active"] = live.active == 0 ? 0.0 : median * 1e6 / live.active;
  state.counters["contacts"] = contacts.empty() ? 0.0 : contacts.back();
  // The steady part: past the first fifth, when the damage numbers stop piling up.
  const StepFit fit = FitSteps(ms, active, contacts, ms.size() / 5);
  state.counters["fit_fixed_ms"] = fit.fixedMs;
  state.counters["fit_ns_per_active"] = fit.nsPerActive;
  state.counters["fit_ns_per_contact"] = fit.nsPerContact;
  state.counters["enemies"] = static_cast<double>(field.battle->View().enemys.size());
}
BENCHMARK(BM_BattleStep)
    ->Args({14, 20})
    ->Args({500, 1000})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

// One fixed step of a portal stage (stage 30, no dimension power: the hero's mana costs are
// scaled up) beside one of an adventure stage (the baseline), the same hero casting on its own
// at enemies that cannot die (arg 0 adventure, 1 portal). Both report the first slot's cost.
void BM_ModeStep(benchmark::State& state) {
  const bool portal = state.range(0) == 1;
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
  UserInfoDataBase::Inst().autoAttack = true;
  UserInfoDataBase::Inst().AddShowedTutoralNum(3);
  SteadyStats stats;
  NoSave saver;
  BattleServices services;
  services.stats = &stats;
  BattleScene battle(Config(14), services, 7);
  battle.GetScene().SetDrawn(false);
  battle.View().saver = &saver;
  battle.View().OnLoadBattleSystem(portal ? BattleSystemType::Portal : BattleSystemType::Adventure,
                                   BattleModeType::Normal, AreaType::Forest, StageLevelType::Level1,
                                   portal ? 30 : 1);
  battle.RunSeconds(1.0);  // enemies land
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    battle.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["mp_cost_slot1"] = battle.Hero().skillMps[0].ToDouble();
  state.counters["enemies"] = static_cast<double>(battle.View().enemys.size());
  state.counters["active"] = static_cast<double>(CountObjects(battle.GetScene()).active);
}
BENCHMARK(BM_ModeStep)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Baseline: a frame of an empty scene.
void BM_EmptySceneStep(benchmark::State& state) {
  engine::Scene scene;
  for (auto _ : state) scene.Tick(0.02f);
}
BENCHMARK(BM_EmptySceneStep)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of bodies (ground, enemies with hit boxes, flying triggers) with
// no battle behaviour on them.
void BM_BodiesOnlyStep(benchmark::State& state) {
  const BattleConfig c = Config(1);
  engine::Scene scene;
  auto& physics = scene.Physics();
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) physics.SetLayerCollision(a, b, false);
  physics.SetLayerCollision(c.enemyBodyLayer, c.groundLayer, true);
  physics.SetLayerCollision(c.targetLayer, c.magicLayer, true);
  auto& ground = scene.CreateObject("Ground");
  ground.SetLayer(c.groundLayer);
  ground.GetTransform().SetPosition({c.ground.center.x, c.ground.center.y, 0});
  ground.AddComponent<engine::BoxCollider2D>(c.ground.size);
  engine::SeededRandom random(1);
  for (int i = 0; i < state.range(0); ++i) {
    auto& e = scene.CreateObject("E");
    e.SetLayer(c.enemyBodyLayer);
    e.GetTransform().SetPosition({random.Range(-1.5f, 5.0f), -1.9f, 0});
    e.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic).SetFreezeRotation(true);
    e.AddComponent<engine::BoxCollider2D>(c.enemyBodySize).SetOffset({0, c.enemyBodySize.y / 2});
    auto& hit = scene.CreateObject("HitBox", &e);
    hit.SetLayer(c.targetLayer);
    hit.AddComponent<engine::BoxCollider2D>(c.enemyHitBoxSize);
  }
  for (int i = 0; i < state.range(1); ++i) {
    auto& s = scene.CreateObject("S");
    s.SetLayer(c.magicLayer);
    s.GetTransform().SetPosition({random.Range(-8.0f, 8.0f), random.Range(-2.0f, 5.0f), 0});
    s.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic)
        .SetVelocity({random.Range(-1.f, 1.f), 0});
    s.AddComponent<engine::CircleCollider2D>(c.skillRadius).SetIsTrigger(true);
  }
  for (int i = 0; i < 50; ++i) scene.Tick(0.02f);
  for (auto _ : state) scene.Tick(0.02f);
}
BENCHMARK(BM_BodiesOnlyStep)->Args({14, 20})->Args({500, 1000})->Unit(benchmark::kMicrosecond);

// An hour of game time of Forest normal stages, as the battle tool plays them.
void BM_HourOfForestNormal(benchmark::State& state) {
  double gamePerWall = 0.0;
  int64_t stages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    auto& info = UserInfoDataBase::Inst();
    info.autoAttack = info.autoAttackFast = info.autoRetry = true;
    info.AddShowedTutoralNum(3);
    const BattleConfig config = [] {
      std::string error;
      return *BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
    }();
    LevelOnlyStatSource stats(config.levelOnlyStats);
    BattleServices services;
    services.stats = &stats;
    BattleScene battle(config, services, 1);
    battle.GetScene().SetDrawn(false);
    NoSave saver;
    battle.View().saver = &saver;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    battle.View().OnLoadBattleSystem(BattleSystemType::Adventure, BattleModeType::Normal,
                                     AreaType::Forest, StageLevelType::Level1, 1);
    battle.RunSeconds(3600.0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gamePerWall = 3600.0 / wall;
    stages = battle.Adventure().clearedStages + battle.Adventure().failedStages;
  }
  state.counters["game_s_per_wall_s"] = gamePerWall;
  state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_HourOfForestNormal)->Iterations(1)->Unit(benchmark::kMillisecond);

// A hero strong enough for every invasion stage of an hour, with mana to spare.
class InvasionStats : public IStatSource {
 public:
  StatSheet GetAllStats() override {
    StatSheet s;
    s[StatType::TotalMagicPower] = Farcount::BigDouble(1.0, 400);
    s[StatType::TotalMana] = Farcount::BigDouble(1.0, 9);
    s[StatType::ManaRegen] = Farcount::BigDouble(1.0, 6);
    return s;
  }
};

// An hour of game time of invasion stages from stage 1, each won stage followed by the next
// (as the result screen's next does), keys never running out.
void BM_HourOfInvasion(benchmark::State& state) {
  double gamePerWall = 0.0;
  int64_t stages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    auto& info = UserInfoDataBase::Inst();
    info.autoAttack = info.autoAttackFastDevildom = true;
    info.AddShowedTutoralNum(3);
    UserBattleDataBase::Inst().devildomInvasionStageData().keyCount = 1'000'000;
    const BattleConfig config = [] {
      std::string error;
      return *BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
    }();
    InvasionStats stats;
    BattleServices services;
    services.stats = &stats;
    BattleScene battle(config, services, 1);
    battle.GetScene().SetDrawn(false);
    NoSave saver;
    battle.View().saver = &saver;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    battle.View().OnLoadBattleSystem(BattleSystemType::DevildomInvasion, BattleModeType::Normal,
                                     AreaType::Forest, StageLevelType::Level1, 1);
    const auto steps = static_cast<int64_t>(3600.0 / static_cast<double>(config.fixedDeltaTime));
    for (int64_t i = 0; i < steps; ++i) {
      if (!battle.View().battlePlaying) battle.Invasion().OnLoadNextStage();
      battle.Step();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gamePerWall = 3600.0 / wall;
    stages = battle.Invasion().clearedStages + battle.Invasion().failedStages;
  }
  state.counters["game_s_per_wall_s"] = gamePerWall;
  state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_HourOfInvasion)->Iterations(1)->Unit(benchmark::kMillisecond);

// A hero that clears the first three rush stages at once and then runs out of time.
class RushStats : public IStatSource {
 public:
  StatSheet GetAllStats() override {
    StatSheet s;
    s[StatType::TotalMagicPower] = Farcount::BigDouble(1.0, 30);
    s[StatType::TotalMana] = Farcount::BigDouble(1000.0);
    s[StatType::ManaRegen] = Farcount::BigDouble(10.0);
    return s;
  }
};

// An hour of game time of boss rushes (argument 0 Money2, 1 Money3), one after another, each
// left at its end popup without taking the reward, as `battle --system BossRush --repeat`
// plays them.
void BM_HourOfBossRush(benchmark::State& state) {
  const auto mode = static_cast<BattleModeType>(state.range(0));
  double gamePerWall = 0.0;
  int64_t stages = 0, rushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    auto& info = UserInfoDataBase::Inst();
    info.autoAttack = true;
    info.AddShowedTutoralNum(3);
    UserBattleDataBase::Inst().bRushFastSpeed = true;
    const BattleConfig config = [] {
      std::string error;
      return *BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
    }();
    RushStats stats;
    BattleServices services;
    services.stats = &stats;
    BattleScene battle(config, services, 1);
    battle.GetScene().SetDrawn(false);
    NoSave saver;
    battle.View().saver = &saver;
    const auto steps = static_cast<int64_t>(3600.0 / static_cast<double>(config.fixedDeltaTime));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int64_t ran = 0; ran < steps;) {
      battle.View().OnLoadBattleSystem(BattleSystemType::BossRush, mode, AreaType::Forest,
                                       StageLevelType::Level1, 1);
      ++rushes;
      for (; ran < steps && battle.View().battlePlaying; ++ran) battle.Step();
      if (battle.View().battlePlaying) battle.View().ButtonGiveup();
      battle.BossRush().ButtonBossRussEndActionSelect(false);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gamePerWall = 3600.0 / wall;
    stages = battle.BossRush().clearedStages + battle.BossRush().failedStages;
  }
  state.counters["game_s_per_wall_s"] = gamePerWall;
  state.counters["stages"] = static_cast<double>(stages);
  state.counters["rushes"] = static_cast<double>(rushes);
}
BENCHMARK(BM_HourOfBossRush)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
