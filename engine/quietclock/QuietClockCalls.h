#pragma once
// The program's own gettimeofday and b2Timer (engine/quietclock), linked only into the tool and
// the benchmarks: inside a QuietClockScope they answer 0 without asking the clock.
#include <cstdint>

namespace bw::engine {

/// How many clock reads (gettimeofday, Box2D's timers) this thread has had answered with the
/// fixed time.
uint64_t QuietClockAnsweredCalls();
/// Counts one such answer.
void CountQuietClockAnswer();

}  // namespace bw::engine
