// The program's b2Timer: Box2D's step and islands build, reset and read timers to fill a
// profile the engine never reads. Defined in the executable, these are what the dynamic linker
// binds Box2D's own calls to (they go through its procedure table). Inside a QuietClockScope
// they neither ask the clock nor compute: a timer reads 0 ms, which is what Box2D's own timer
// computed from the quiet gettimeofday. Outside a scope they are Box2D's code.
#include <box2d/b2_timer.h>
#include <sys/time.h>

#include "engine/physics/QuietClock.h"
#include "engine/quietclock/QuietClockCalls.h"

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
  if (bw::engine::QuietClockActive()) {
    bw::engine::CountQuietClockAnswer();
    m_start_sec = 0;
    m_start_usec = 0;
    return;
  }
  timeval t{};
  gettimeofday(&t, nullptr);
  m_start_sec = static_cast<unsigned long long>(t.tv_sec);
  m_start_usec = static_cast<unsigned long long>(t.tv_usec);
}

float b2Timer::GetMilliseconds() const {
  if (bw::engine::QuietClockActive()) {
    bw::engine::CountQuietClockAnswer();
    return 0.0f;
  }
  timeval t{};
  gettimeofday(&t, nullptr);
  const auto startSec = static_cast<time_t>(m_start_sec);
  const auto startUsec = static_cast<suseconds_t>(m_start_usec);
  if (t.tv_usec < startUsec) {
    t.tv_sec--;
    t.tv_usec += 1000000;
  }
  return static_cast<float>((t.tv_sec - startSec) * 1000) +
         static_cast<float>(t.tv_usec - startUsec) / 1000.0f;
}
