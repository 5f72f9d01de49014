// Cost of saving through the preference store, beside writing the same bytes to a plain file
// and syncing it once. The store's flush is timed with the write-ahead log (journal 0, the
// default) and the rollback journal (journal 1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/store/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

/// A scratch folder for one benchmark run.
struct Scratch {
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and `pattern` holds the
  // real folder name afterwards.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "bw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir;
};

// Builds the same text on each call. 7 and 64 share no factor, so each run of 64 bytes uses all 64
// characters once: i = 0, 1, 2 give A, H, O, and i = 10 gives index 70 % 64 = 6, G.
std::string Payload(size_t bytes) {
  std::string s(bytes, 'A');
  for (size_t i = 0; i < bytes; ++i)
    s[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i * 7 % 64];
  return s;
}

void BM_StoreSetStringFlush(benchmark::State& state) {
  using Journal = bw::engine::SqlitePreferenceStore::Journal;
  // Declared before `opened` and so destroyed after it: the folder is removed only once the store
  // is gone.
  Scratch scratch;
  auto opened = bw::engine::SqlitePreferenceStore::Open(
      scratch.dir / "prefs.sqlite3",
      state.range(1) == 0 ? Journal::WriteAheadLog : Journal::RollbackJournal);
  auto& store = *opened.store;
  std::string value = Payload(static_cast<size_t>(state.range(0)));
  uint64_t round = 0;
  for (auto _ : state) {
    // Change the text each time: SQLite skips a write whose bytes are unchanged.
    ++round;
    // Overwrites the first eight bytes with the raw counter, so the payload must be at least that
    // long; the smallest registered size is 4096.
    std::memcpy(value.data(), &round, sizeof round);
    store.SetString("UserInfoDataBase", value);
    if (!store.Flush()) state.SkipWithError(store.LastError().c_str());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BaselineFileWriteFsync(benchmark::State& state) {
  Scratch scratch;
  std::string value = Payload(static_cast<size_t>(state.range(0)));
  const auto file = scratch.dir / "plain.bin";
  for (auto _ : state) {
    // O_TRUNC empties the file, so each pass writes the whole payload again. Opening and closing
    // are timed along with the write and the sync.
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (write(fd, value.data(), value.size()) != static_cast<ssize_t>(value.size())) {
      state.SkipWithError("write failed");
    }
    fsync(fd);
    close(fd);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_StoreReopenGetString(benchmark::State& state) {
  Scratch scratch;
  const auto file = scratch.dir / "prefs.sqlite3";
  {
    // The inner block destroys this `opened` before the timed loop opens the same file again.
    auto opened = bw::engine::SqlitePreferenceStore::Open(file);
    opened.store->SetString("UserInfoDataBase", Payload(static_cast<size_t>(state.range(0))));
    opened.store->Flush();
  }
  for (auto _ : state) {
    auto opened = bw::engine::SqlitePreferenceStore::Open(file);
    benchmark::DoNotOptimize(opened.store->GetString("UserInfoDataBase"));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BaselineFileRead(benchmark::State& state) {
  Scratch scratch;
  const auto file = scratch.dir / "plain.bin";
  // The temporary stream dies at the end of this statement, which flushes and closes the file
  // before the loop reads it.
  std::ofstream(file, std::ios::binary) << Payload(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Makes four runs: 4096 and 40960 bytes, each with journal 0 and 1. The first list arrives as
// range(0), the second as range(1).
BENCHMARK(BM_StoreSetStringFlush)
    ->ArgNames({"bytes", "journal"})
    ->ArgsProduct({{4 << 10, 40 << 10}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFileWriteFsync)->Arg(4 << 10)->Arg(40 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreReopenGetString)->Arg(4 << 10)->Arg(40 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFileRead)->Arg(4 << 10)->Arg(40 << 10)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
