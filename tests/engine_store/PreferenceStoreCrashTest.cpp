// Kills a process that is saving and flushing, at random moments, and checks that the store
// always reopens to the complete state of one flush: never a mix of two.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "engine/store/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

namespace bw::engine {
namespace {

constexpr int Entry_Count = 20;

std::string EntryKey(int i) { return "entry" + std::to_string(i); }

/// The text every entry holds in generation `gen`; its length varies so pages move around.
std::string EntryValue(int64_t gen, int i) {
  return "gen=" + std::to_string(gen) + ";" +
         std::string(static_cast<size_t>((gen * 7919 + i * 104729) % 3000), 'a' + i % 26);
}

std::string Checksum(const IPreferenceStore& store) {
  size_t h = 0;
  for (int i = 0; i < Entry_Count; ++i) {
    h = h * 31 + std::hash<std::string>{}(store.GetString(EntryKey(i)));
  }
  return std::to_string(h);
}

/// The child's loop: one generation per flush, reporting each completed flush on `out`.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int out) {
  auto opened = SqlitePreferenceStore::Open(file);
  if (!opened.store) _exit(3);
  auto& store = *opened.store;
  int64_t gen = store.GetInt("generation", 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    ++gen;
    if (gen % 5 == 0) store.DeleteAll();  // a full clear and rewrite must be atomic too
    for (int i = 0; i < Entry_Count; ++i) store.SetString(EntryKey(i), EntryValue(gen, i));
    store.SetInt("generation", gen);
    store.SetString("checksum", Checksum(store));
    if (!store.Flush()) _exit(4);
    if (write(out, &gen, sizeof gen) != sizeof gen) _exit(5);
  }
  _exit(0);
}

/// The last generation the child reported before it died.
int64_t LastReported(int in, int64_t previous) {
  int64_t gen = 0;
  while (read(in, &gen, sizeof gen) == sizeof gen) previous = gen;
  return previous;
}

TEST(PreferenceStoreCrash, KilledMidSaveReopensToTheLastFlushedState) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite3";
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMicros(0, 40'000);
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int64_t reported = 0;
  int64_t lastSeen = 0;
  int rounds = 0;
  int midFlushKills = 0;
  for (; rounds < 50 && std::chrono::steady_clock::now() < budget; ++rounds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;
    reported = LastReported(fds[0], reported);
    close(fds[0]);

    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_EQ(opened.notice, "") << "round " << rounds;
    const auto& store = *opened.store;
    int64_t gen = store.GetInt("generation", 0);
    // The flush that completed last is either the last one reported or the one after it
    // (committed, but killed before the report was written).
    ASSERT_TRUE(gen == reported || gen == reported + 1)
        << "round " << rounds << ": store holds generation " << gen << ", last reported "
        << reported;
    ASSERT_GE(gen, lastSeen);
    if (gen == reported + 1) ++midFlushKills;
    lastSeen = gen;
    // The next child starts from what the store holds, which may be a flush this child
    // committed but never reported.
    reported = gen;
    if (gen == 0) {
      EXPECT_TRUE(store.Keys().empty());
      continue;
    }
    ASSERT_EQ(store.Keys().size(), static_cast<size_t>(Entry_Count + 2));
    for (int i = 0; i < Entry_Count; ++i) {
      ASSERT_EQ(store.GetString(EntryKey(i)), EntryValue(gen, i)) << "round " << rounds;
    }
    ASSERT_EQ(store.GetString("checksum"), Checksum(store));
  }
  EXPECT_GE(rounds, 20) << "too few rounds fitted in the time budget";
  EXPECT_GT(lastSeen, 0) << "the child never completed a flush";
  RecordProperty("rounds", rounds);
  RecordProperty("generations", static_cast<int>(lastSeen));
  RecordProperty("killedAfterCommitBeforeReport", midFlushKills);
}

}  // namespace
}  // namespace bw::engine
