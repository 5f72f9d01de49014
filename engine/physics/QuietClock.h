#pragma once
// Engine-internal: a scope in which the wall clock may read a fixed time on this thread.
// Box2D 2.4 times every world step and every island with gettimeofday to fill a profile the
// engine never reads; those calls were a fifth of a long headless battle. The physics step
// opens a scope around Box2D's step. Programs that link engine_quietclock (the tool and the
// benchmarks) answer gettimeofday inside a scope with 0 s; everywhere else the scope only
// sets a flag and the C library's clock answers as usual.

namespace bw::engine {

/// Marks this thread as quiet while alive; scopes nest.
class QuietClockScope {
 public:
  QuietClockScope();
  ~QuietClockScope();
  QuietClockScope(const QuietClockScope&) = delete;
  QuietClockScope& operator=(const QuietClockScope&) = delete;

 private:
  bool wasQuiet_;
};

/// True while a QuietClockScope is alive on this thread.
bool QuietClockActive();

}  // namespace bw::engine
