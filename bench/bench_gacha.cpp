// The gacha's 60-draw batch (price, 60 rolls, the forms marked owned, the results) on a
// profile that owns a handful of forms, beside its floor in the same run: 60 bare rolls of
// the same random source mapped onto forms, with no profile at all.
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "rules/Gacha.h"
#include "save/UserInfoDataBase.h"

namespace {

using namespace bw;
using Farcount::BigDouble;

void BM_Gacha60Draws(benchmark::State& state) {
  UserInfoDataBase profile;
  profile.polymorphGachaUpgradeLevel = 10;
  for (int n = 1; n <= 12; ++n) profile.AddPolymorph(n);
  engine::SeededRandom random(7);
  for (auto _ : state) {
    profile.moneys.Set(MoneyType::Money3, BigDouble(15000.0));
    rules::GachaDraw drawn = rules::DrawGacha(profile, random, 60);
    benchmark::DoNotOptimize(drawn.results.data());
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_Gacha60Draws);

void BM_Baseline60RollsOnly(benchmark::State& state) {
  engine::SeededRandom random(7);
  for (auto _ : state) {
    int32_t sum = 0;
    for (int i = 0; i < 60; ++i) sum += rules::GachaFormForRoll(10, random.Range(0.0f, 100.0f));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_Baseline60RollsOnly);

}  // namespace

BENCHMARK_MAIN();
