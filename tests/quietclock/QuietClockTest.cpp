/*
 * Checks that gettimeofday and Box2D's b2Timer read zero on a thread that holds a QuietClockScope
 * and real time everywhere else. The tests open and nest scopes, then compare the readings with
 * clock_gettime, which serves as the independent reference.
 */
#include <box2d/b2_timer.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "engine/physics/QuietClock.h"

using bw::engine::QuietClockScope;

namespace {

double WallSeconds() {
  timeval tv{};
  EXPECT_EQ(gettimeofday(&tv, nullptr), 0);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

double RealtimeSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

TEST(QuietClock, TheWallClockIsRealOutsideAScopeAndZeroInside) {
  EXPECT_NEAR(WallSeconds(), RealtimeSeconds(), 0.5);
  // Starts with non-zero fields so that the zeros checked below prove the call wrote to the zone
  // argument.
  struct timezone zone {
    60, 1
  };
  timeval tv{};
  ASSERT_EQ(gettimeofday(&tv, &zone), 0);
  EXPECT_EQ(zone.tz_minuteswest, 0);
  EXPECT_EQ(zone.tz_dsttime, 0);
  {
    const QuietClockScope outer;
    EXPECT_EQ(WallSeconds(), 0.0);
    {
      const QuietClockScope inner;
      EXPECT_EQ(WallSeconds(), 0.0);
    }
    EXPECT_EQ(WallSeconds(), 0.0);  // still inside the outer scope
    // RealtimeSeconds() is called on this thread, inside the outer scope, so the comparison also
    // needs clock_gettime to stay real there.
    double other = 0.0;
    std::thread([&] { other = WallSeconds(); }).join();
    EXPECT_NEAR(other, RealtimeSeconds(), 0.5);  // other threads keep the real clock
  }
  EXPECT_NEAR(WallSeconds(), RealtimeSeconds(), 0.5);
}

TEST(QuietClock, BoxTimersReadZeroInsideAScopeAndRealTimeOutside) {
  b2Timer outside;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(outside.GetMilliseconds(), 15.0f);
  EXPECT_LT(outside.GetMilliseconds(), 5000.0f);
  {
    const QuietClockScope quiet;
    b2Timer inside;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(inside.GetMilliseconds(), 0.0f);
    // Reset takes a new start time, which must be zero as well for the difference to stay zero.
    inside.Reset();
    EXPECT_EQ(inside.GetMilliseconds(), 0.0f);
  }
}
