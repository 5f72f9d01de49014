#pragma once
// The program's own gettimeofday (engine/quietclock/GetTimeOfDay.cpp), linked only into the
// tool and the benchmarks: inside a QuietClockScope it answers 0 s without asking the clock.
#include <cstdint>

namespace bw::engine {

/// How many gettimeofday calls this thread has had answered with the fixed time.
uint64_t QuietClockAnsweredCalls();

}  // namespace bw::engine
