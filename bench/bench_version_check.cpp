// What the save upgrade adds to start-up: every step on a new player's records and on a
// long-played player's (tests/support/RichRecords.h), the usual later start where every step
// was applied before, and the whole start-up check with its save into a memory store. The
// baselines in the same run: copying the records (every upgrade benchmark copies them first)
// and saving them (the save the check ends with).
#include <benchmark/benchmark.h>

#include <string>

#include "core/ServerClock.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "engine/AssetRoot.h"
#include "engine/MemoryPreferenceStore.h"
#include "rules/VersionSteps.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "services/startup/StartupVersionCheck.h"
#include "tests/support/RichRecords.h"

using namespace bw;

namespace {

const GameDataBase& Data() {
  static GameDataBase* data = [] {
    auto* d = new GameDataBase();
    std::string error;
    if (!d->LoadDataFolder(engine::AssetPath("data").string(), &error))
      std::fprintf(stderr, "bench_version_check: %s\n", error.c_str());
    return d;
  }();
  return *data;
}

struct Records {
  UserInfoDataBase info;
  UserBattleDataBase battle;
  VersionChecker version;
};

/// range 0: a new player; 1: a long-played one. `applied`: every step already received.
Records Make(int64_t kind, bool applied) {
  Records r;
  if (kind == 1) {
    r.info = test::RichInfo();
    r.battle = test::RichBattle();
  }
  if (applied) {
    for (const rules::VersionStep& s : rules::VersionSteps())
      r.version.updateVersions.Add(s.version);
  }
  return r;
}

void Label(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "new" : "rich"); }

void BM_Baseline_CopyRecords(benchmark::State& state) {
  const Records source = Make(state.range(0), false);
  for (auto _ : state) {
    Records r = source;
    benchmark::DoNotOptimize(r);
  }
  Label(state);
}
BENCHMARK(BM_Baseline_CopyRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RunSteps(benchmark::State& state, bool applied) {
  ServerTime::UtcTime = DateTime::FromUnixSeconds(1'790'000'000);
  const Records source = Make(state.range(0), applied);
  const GameDataBase& data = Data();
  size_t popups = 0;
  for (auto _ : state) {
    Records r = source;
    rules::VersionStepContext c{r.info,         r.battle, r.version, &data, ServerTime::UtcTime,
                                DeviceUtcNow(), {},       0};
    benchmark::DoNotOptimize(rules::RunVersionCheck(c, {}));
    popups = c.popups.size();
  }
  state.counters["popups"] = static_cast<double>(popups);
  Label(state);
}

void BM_VersionCheckEveryStep(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_VersionCheckEveryStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_VersionCheckLaterStart(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_VersionCheckLaterStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The loaded records in a memory store, as the start-up has them.
void Install(engine::MemoryPreferenceStore& store, const Records& r) {
  InstallRecordCodecs();
  DataBaseRoot::SetStore(&store);
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>(r.info);
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>(r.battle);
  VersionChecker::inst = std::make_shared<VersionChecker>(r.version);
  DataBaseRoot::userDataBaseList = {UserInfoDataBase::inst, UserBattleDataBase::inst,
                                    VersionChecker::inst};
}

void Uninstall() {
  DataBaseRoot::userDataBaseList.clear();
  DataBaseRoot::SetStore(nullptr);
}

void BM_Baseline_SaveAll(benchmark::State& state) {
  engine::MemoryPreferenceStore store;
  Install(store, Make(state.range(0), true));
  for (auto _ : state) benchmark::DoNotOptimize(DataBaseRoot::SaveUserDataAll());
  Uninstall();
  Label(state);
}
BENCHMARK(BM_Baseline_SaveAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// A later start's whole check (no popup view in this process): the steps and the save.
void BM_StartupVersionCheck(benchmark::State& state) {
  ServerTime::UtcTime = DateTime::FromUnixSeconds(1'790'000'000);
  engine::MemoryPreferenceStore store;
  Install(store, Make(state.range(0), true));
  (void)Data();
  const StartupVersionCheckHooks hooks;
  for (auto _ : state) benchmark::DoNotOptimize(RunStartupVersionCheck(hooks));
  Uninstall();
  Label(state);
}
BENCHMARK(BM_StartupVersionCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
