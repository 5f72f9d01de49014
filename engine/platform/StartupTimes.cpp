/*
 * Prints each named event's time to stderr once per process, with the set and the output guarded
 * by one mutex.
 */
#include "engine/platform/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace bw::engine {

void NoteStartup(const char* event) {
  // Initialised on the first call, so later changes to the environment have no effect.
  static const bool on = [] {
    const char* v = std::getenv("BW_STARTUP_TIMES");
    return v != nullptr && *v == '1';
  }();
  if (!on) return;
  static std::mutex mutex;
  static std::set<std::string> noted;
  std::lock_guard lock(mutex);
  // A failed insert means a repeat.
  if (!noted.insert(event).second) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "startup: %s %.3f\n", event,
               std::chrono::duration<double, std::milli>(now).count());
}

}  // namespace bw::engine
