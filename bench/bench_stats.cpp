// Cost of one stat sheet for a new and a late-game profile, beside one big-number Pow, with
// the heap allocations of one sheet counted by a replaced operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data/ArtifactFormulas.h"
#include "data/GameDataBase.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalArtifactFormulas.h"
#include "engine/AssetRoot.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace {
// Constant-initialized, so counting already works when static initializers allocate before main.
// The total never goes down; Sheet() takes the difference of two readings.
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the process is counted; the replacements keep malloc and free paired.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough because only the total matters and no other data is published through
  // it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a zero-size request asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace bw;
using Farcount::BigDouble;

// Loads the tables on the first call and returns the same object afterwards. `db` must stay
// declared before `loaded`, whose initializer fills it. A failed load aborts the process, so no
// run times empty tables.
GameDataBase& Data() {
  static GameDataBase db;
  static const bool loaded = db.LoadDataFolder(bw::engine::AssetPath("data").string());
  if (!loaded) std::abort();
  return db;
}

// Everything bought, made and cleared that late play reaches.
void MakeLateGame(UserInfoDataBase& p, UserBattleDataBase& b) {
  p.level = 500;
  for (int i = 1; i <= 4; ++i) p.GetUpgradeData(UpgradeType::Stat, i).level = i == 1 ? 5000 : 100;
  for (int i = 1; i <= 10; ++i) p.GetUpgradeData(UpgradeType::Magic, i).level = 150;
  for (int i = 1; i <= 50; ++i) p.GetUpgradeData(UpgradeType::Staff, i).level = 10;
  for (int i = 1; i <= 50; ++i) p.GetUpgradeData(UpgradeType::Sword, i).level = 10;
  for (int i = 1; i <= 15; ++i) {
    p.GetUpgradeData(UpgradeType::Artifact, i).level =
        ArtifactFormulas::GetMaxArtifactUpgradeLevel(i);
  }
  for (int i = 1; i <= Data().GetFellowCount(); ++i)
    p.GetUpgradeData(UpgradeType::Fellow, i).level = 4;
  for (int i = 1; i <= Data().GetAnimalCount(); ++i)
    p.GetUpgradeData(UpgradeType::Animal, i).level = 4;
  for (int i = 1; i <= PolymorphFormulas::GetMaxPolymorphCount(); ++i) p.AddPolymorph(i);
  p.servantUpgradeLevel = 42;
  for (int i = 1; i <= 170; ++i) p.GetUpgradeData(UpgradeType::PortalStaff, i).level = 10;
  for (int i = 1; i <= 102; ++i) p.GetUpgradeData(UpgradeType::PortalSword, i).level = 1;
  for (int i = 1; i <= 10; ++i) p.GetUpgradeData(UpgradeType::PortalArtifact, i).level = 4;
  p.portalPolymorphLevel = 32;
  for (int i = 1; i <= 5; ++i) p.GetUpgradeData(UpgradeType::PortalRes, i).level = 1000;
  // Normal sets are filed by area and level, portal sets by idx alone; every part of each set is
  // marked as made.
  for (const auto& set : Data().equipmentSetDatas) {
    auto& made = b.GetEquipmentData(set.areaType, set.level);
    for (const auto& part : set.equipmentDatas) made.AddMakedEquipment(part.idx);
  }
  for (const auto& set : Data().portalEquipmentSetDatas) {
    auto& made = b.GetPortalEquipmentData(set.idx);
    for (const auto& part : set.equipmentDatas) made.AddMakedEquipment(part.idx);
  }
  auto& invasion = b.devildomInvasionStageData();
  invasion.clearStageNum = 300;
  for (int i = 1; i <= 3; ++i) invasion.GetBossData(i).clearCount = 30;
  b.plevel = 5000;
}

// Shared body of both profile benchmarks. The profile, the warm-up sheet and the counted sheet are
// done before the loop, so none of them is timed.
void Sheet(benchmark::State& state, bool lateGame) {
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  if (lateGame) MakeLateGame(profile, battle);
  const GameDataBase& db = Data();
  benchmark::DoNotOptimize(db.GetAllStats(profile, battle));  // creates every lookup entry once
  // Must follow the warm-up sheet, or first-time entries would count too. If the counter goes from
  // 1000 to 1240 around the next call, perSheet is 240.
  const long before = g_allocations.load();
  StatSheet one = db.GetAllStats(profile, battle);
  const long perSheet = g_allocations.load() - before;
  // Each sheet is destroyed within its iteration, so the timing includes freeing it.
  for (auto _ : state) {
    StatSheet sheet = db.GetAllStats(profile, battle);
    benchmark::DoNotOptimize(sheet);
  }
  state.counters["allocs_per_sheet"] = static_cast<double>(perSheet);
  state.counters["allocs_per_entry"] =
      static_cast<double>(perSheet) / static_cast<double>(one.size());
  // Counters are doubles, so the big number is reported as its base-10 logarithm: 1e400 would not
  // fit, but shows as 400.
  state.counters["TotalMagicPower_log10"] = BigDouble::AbsLog10(one.at(StatType::TotalMagicPower));
}

void BM_GetAllStats_NewPlayer(benchmark::State& state) { Sheet(state, false); }
void BM_GetAllStats_LateGame(benchmark::State& state) { Sheet(state, true); }

// The baseline: one Pow of the kind the formulas use a few hundred times per sheet.
void BM_BigDoublePow(benchmark::State& state) {
  BigDouble base(1.25);
  double exponent = 99.0;
  for (auto _ : state) {
    // Hides both inputs from the optimizer on each pass; otherwise Pow of two known values could
    // be folded or moved out of the loop.
    benchmark::DoNotOptimize(base);
    benchmark::DoNotOptimize(exponent);
    BigDouble r = BigDouble::Pow(base, exponent);
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK(BM_BigDoublePow);
BENCHMARK(BM_GetAllStats_NewPlayer);
BENCHMARK(BM_GetAllStats_LateGame);

}  // namespace

BENCHMARK_MAIN();
