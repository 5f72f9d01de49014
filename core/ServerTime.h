#pragma once
// The server clock: set from the time source at start-up, advanced by whole seconds each
// fixed step. Game rules read UtcTime, never the device clock.
#include "core/DateTime.h"

namespace bw {

struct ServerTime {
  /// The current server time (UTC). Tests and tools set it directly.
  static inline DateTime UtcTime = DateTime::MinValue();
};

}  // namespace bw
