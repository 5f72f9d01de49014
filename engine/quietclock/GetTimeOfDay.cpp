// The program's gettimeofday: the C library's own answer (CLOCK_REALTIME to the
// microsecond, obtained through clock_gettime), except inside a QuietClockScope. Defined in
// the executable, it is the one the dynamic linker binds Box2D's calls to. This file is an
// object library, so the definition reaches every program that links it even though no code
// of ours calls it by name.
#include <sys/time.h>
#include <time.h>

#include "engine/physics/QuietClock.h"
#include "engine/quietclock/QuietClockCalls.h"

namespace {

thread_local uint64_t t_answered = 0;

}  // namespace

namespace bw::engine {

uint64_t QuietClockAnsweredCalls() { return t_answered; }

void CountQuietClockAnswer() { ++t_answered; }

}  // namespace bw::engine

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
  if (tz != nullptr) {
    auto* zone = static_cast<struct timezone*>(tz);
    zone->tz_minuteswest = 0;
    zone->tz_dsttime = 0;
  }
  if (bw::engine::QuietClockActive()) {
    ++t_answered;
    tv->tv_sec = 0;
    tv->tv_usec = 0;
    return 0;
  }
  struct timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
  tv->tv_sec = now.tv_sec;
  tv->tv_usec = static_cast<suseconds_t>(now.tv_nsec / 1000);
  return 0;
}
