/*
 * Keeps one flag per thread; each scope saves the earlier value and restores it on destruction.
 */
#include "engine/physics/QuietClock.h"

namespace {

thread_local bool t_quiet = false;

}  // namespace

namespace bw::engine {

QuietClockScope::QuietClockScope() : wasQuiet_(t_quiet) { t_quiet = true; }

QuietClockScope::~QuietClockScope() { t_quiet = wasQuiet_; }

bool QuietClockActive() { return t_quiet; }

}  // namespace bw::engine
