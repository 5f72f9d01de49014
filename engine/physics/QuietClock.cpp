// The program's gettimeofday: the C library's own answer (CLOCK_REALTIME to the
// microsecond, obtained through clock_gettime), except inside a QuietClockScope. Defining it
// here makes the dynamic linker bind Box2D's calls to it.
#include "engine/physics/QuietClock.h"

#include <sys/time.h>
#include <time.h>

namespace {

thread_local bool t_quiet = false;

}  // namespace

namespace bw::engine {

QuietClockScope::QuietClockScope() : wasQuiet_(t_quiet) { t_quiet = true; }

QuietClockScope::~QuietClockScope() { t_quiet = wasQuiet_; }

}  // namespace bw::engine

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
  if (tz != nullptr) {
    auto* zone = static_cast<struct timezone*>(tz);
    zone->tz_minuteswest = 0;
    zone->tz_dsttime = 0;
  }
  if (t_quiet) {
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
