#pragma once
// Engine-internal: a scope in which the C library's wall clock reads a fixed time on this
// thread. Box2D 2.4 times every world step and every island with gettimeofday to fill a
// profile the engine never reads; those calls were a fifth of a long headless battle.

namespace bw::engine {

/// While one is alive, gettimeofday on this thread reports 0 s (other threads and every
/// other moment get the real time).
class QuietClockScope {
 public:
  QuietClockScope();
  ~QuietClockScope();
  QuietClockScope(const QuietClockScope&) = delete;
  QuietClockScope& operator=(const QuietClockScope&) = delete;

 private:
  bool wasQuiet_;
};

}  // namespace bw::engine
