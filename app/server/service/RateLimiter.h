#pragma once
// Per-key request budgets (a token bucket per key), so one client cannot take the server.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace bw::games {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  /// Each key may make `burst` requests at once, refilled at `perSecond`.
  RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}
  /// Spends one request of `key`'s budget; false when there is none left.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  double perSecond;
  double burst;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
  Clock::time_point lastSweep{};
};

}  // namespace bw::games
