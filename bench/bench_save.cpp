// Cost of saving and loading the player's three records, for a new and a long-played player:
// serialize + Base64 (encode), Base64 decode + deserialize (decode), and the full save and
// load through the SQLite preference store. The same run also times the general path through
// the record model (encode_general, decode_general) and the full save with the rollback
// journal (save_all_rollback) as baselines. scripts/bench-save runs this beside the platform
// serializer on mono doing the same records (tests/mono, "bench" mode) and prints both.
//
//   bench_save --write-records DIR   writes DIR/{new,rich}-{info,battle,version}.b64 and exits
//
// Every benchmark reports peak_heap_KiB: the most heap one operation had in use above what was
// in use before it (a counting operator new, on only for one extra run after the timed loop),
// and max_rss_KiB, the process's peak resident size (getrusage).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "engine/DataDir.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "save/RecordCodecs.h"
#include "tests/support/RichRecords.h"

namespace {

/// While counting (only outside the timed loops): heap bytes taken minus bytes given back
/// since counting began, as the allocator sized the blocks, and the highest value reached.
bool g_counting = false;
int64_t g_heapInUse = 0;
int64_t g_heapPeak = 0;

void* CountedAlloc(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (g_counting) {
    g_heapInUse += static_cast<int64_t>(malloc_usable_size(p));
    if (g_heapInUse > g_heapPeak) g_heapPeak = g_heapInUse;
  }
  return p;
}

void CountedFree(void* p) {
  if (p == nullptr) return;
  if (g_counting) g_heapInUse -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(size_t size) { return CountedAlloc(size); }
void* operator new[](size_t size) { return CountedAlloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

namespace {

namespace fs = std::filesystem;
using namespace bw;

/// The three records of one player.
struct Player {
  UserInfoDataBase info;
  UserBattleDataBase battle;
  VersionChecker version;
};

Player NewPlayer() { return {}; }
Player RichPlayer() { return {test::RichInfo(), test::RichBattle(), test::RichVersion()}; }

/// The stored texts of a player's records.
struct Texts {
  std::string info, battle, version;
};

Texts Encode(const Player& p) {
  return {nrbf::SaveToBase64(p.info), nrbf::SaveToBase64(p.battle), nrbf::SaveToBase64(p.version)};
}

/// The general path: the record model, then NrbfWriter.
template <typename T>
std::string GeneralText(const T& record) {
  return Base64Encode(nrbf::GeneralSaveToBuffer(record).Backing());
}
Texts EncodeGeneral(const Player& p) {
  return {GeneralText(p.info), GeneralText(p.battle), GeneralText(p.version)};
}

template <typename T>
nrbf::Result<T> GeneralLoad(const std::string& text) {
  auto bytes = nrbf::DecodeBase64(text);
  if (!bytes) return bytes.error();
  return nrbf::GeneralLoadFromBytes<T>(*bytes);
}

bool Decode(const Texts& t, Player& out, bool general = false) {
  auto info = general ? GeneralLoad<UserInfoDataBase>(t.info)
                      : nrbf::LoadFromBase64<UserInfoDataBase>(t.info);
  auto battle = general ? GeneralLoad<UserBattleDataBase>(t.battle)
                        : nrbf::LoadFromBase64<UserBattleDataBase>(t.battle);
  auto version = general ? GeneralLoad<VersionChecker>(t.version)
                         : nrbf::LoadFromBase64<VersionChecker>(t.version);
  if (!info || !battle || !version) return false;
  out.info = std::move(*info);
  out.battle = std::move(*battle);
  out.version = std::move(*version);
  return true;
}

/// A scratch data folder for one benchmark (under $TMPDIR, so on the disk the player has).
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "bw-bench-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir;
};

/// Runs `op` once more outside the timed loop and reports the heap it needed at its peak.
template <typename Op>
void ReportPeakHeap(benchmark::State& state, Op&& op) {
  g_heapInUse = g_heapPeak = 0;
  g_counting = true;
  op();
  g_counting = false;
  state.counters["peak_heap_KiB"] = static_cast<double>(g_heapPeak) / 1024.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
}

void SetBytes(benchmark::State& state, const Texts& t) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(t.info.size() + t.battle.size() + t.version.size()));
}

void BM_Encode(benchmark::State& state, Player (*make)(), bool general) {
  const Player player = make();
  auto encode = general ? &EncodeGeneral : &Encode;
  if (encode(player).info != Encode(player).info)
    return state.SkipWithError("the two writers differ");
  for (auto _ : state) benchmark::DoNotOptimize(encode(player));
  SetBytes(state, Encode(player));
  ReportPeakHeap(state, [&] { benchmark::DoNotOptimize(encode(player)); });
}

void BM_Decode(benchmark::State& state, Player (*make)(), bool general) {
  const Texts texts = Encode(make());
  Player out;
  for (auto _ : state) {
    if (!Decode(texts, out, general)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(out);
  }
  SetBytes(state, texts);
  ReportPeakHeap(state, [&] {
    Player fresh;
    Decode(texts, fresh, general);
  });
}

/// What DataBaseRoot::SaveUserDataAll does: encode every record, write it, flush once.
void BM_SaveAll(benchmark::State& state, Player (*make)(),
                engine::SqlitePreferenceStore::Journal journal) {
  Scratch scratch;
  auto opened = engine::SqlitePreferenceStore::Open(engine::PreferenceFile(scratch.dir), journal);
  if (!opened.store) return state.SkipWithError(opened.error.c_str());
  auto& store = *opened.store;
  Player player = make();
  auto save = [&] {
    ++player.info.missionCompleteCount;  // a real save always has something new
    store.SetString("UserInfoDataBase", nrbf::SaveToBase64(player.info));
    store.SetString("UserBattleDataBase", nrbf::SaveToBase64(player.battle));
    store.SetString("VersionChecker", nrbf::SaveToBase64(player.version));
    if (!store.Flush()) state.SkipWithError(store.LastError().c_str());
  };
  for (auto _ : state) save();
  SetBytes(state, Encode(player));
  ReportPeakHeap(state, save);
}

/// What the record loader does: read each record's entry from the open store and decode it.
void BM_LoadAll(benchmark::State& state, Player (*make)()) {
  Scratch scratch;
  auto opened = engine::SqlitePreferenceStore::Open(engine::PreferenceFile(scratch.dir));
  if (!opened.store) return state.SkipWithError(opened.error.c_str());
  auto& store = *opened.store;
  const Texts texts = Encode(make());
  store.SetString("UserInfoDataBase", texts.info);
  store.SetString("UserBattleDataBase", texts.battle);
  store.SetString("VersionChecker", texts.version);
  store.Flush();
  Player out;
  auto load = [&] {
    const Texts read{store.GetString("UserInfoDataBase"), store.GetString("UserBattleDataBase"),
                     store.GetString("VersionChecker")};
    if (!Decode(read, out)) state.SkipWithError("decode failed");
  };
  for (auto _ : state) {
    load();
    benchmark::DoNotOptimize(out);
  }
  SetBytes(state, texts);
  ReportPeakHeap(state, load);
}

int WriteRecords(const fs::path& dir) {
  fs::create_directories(dir);
  for (const auto& [name, make] : {std::pair{"new", &NewPlayer}, std::pair{"rich", &RichPlayer}}) {
    const Texts t = Encode(make());
    for (const auto& [record, text] : {std::pair{"info", &t.info}, std::pair{"battle", &t.battle},
                                       std::pair{"version", &t.version}}) {
      std::ofstream out(dir / (std::string(name) + "-" + record + ".b64"), std::ios::binary);
      out << *text;
      if (!out) return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-records") == 0) return WriteRecords(argv[2]);
  for (const auto& [name, make] : {std::pair{"new", &NewPlayer}, std::pair{"rich", &RichPlayer}}) {
    const std::string n = name;
    using Journal = engine::SqlitePreferenceStore::Journal;
    benchmark::RegisterBenchmark(("encode/" + n).c_str(), BM_Encode, make, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("encode_general/" + n).c_str(), BM_Encode, make, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("decode/" + n).c_str(), BM_Decode, make, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("decode_general/" + n).c_str(), BM_Decode, make, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("save_all/" + n).c_str(), BM_SaveAll, make,
                                 Journal::WriteAheadLog)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("save_all_rollback/" + n).c_str(), BM_SaveAll, make,
                                 Journal::RollbackJournal)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("load_all/" + n).c_str(), BM_LoadAll, make)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
