/*
 * Decides per key whether a request may go ahead, refilling the key's tokens from the time elapsed
 * since it was last seen, all under one mutex.
 */
#include "app/server/service/RateLimiter.h"

#include <algorithm>

namespace bw::games {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex);
  // Forget keys that have been quiet long enough to be full again.
  if (now - lastSweep > std::chrono::minutes(1)) {
    lastSweep = now;
    for (auto it = buckets.begin(); it != buckets.end();) {
      double idle = std::chrono::duration<double>(now - it->second.last).count();
      it = it->second.tokens + idle * perSecond >= burst ? buckets.erase(it) : std::next(it);
    }
  }
  auto [it, fresh] = buckets.try_emplace(key, Bucket{burst, now});
  Bucket& b = it->second;
  if (!fresh) {
    double elapsed = std::chrono::duration<double>(now - b.last).count();
    // At 20 per second, a key left with 0.4 tokens 50 ms ago now holds 1.4 and may pass.
    b.tokens = std::min(burst, b.tokens + std::max(0.0, elapsed) * perSecond);
    b.last = now;
  }
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace bw::games
