#pragma once
// The simulated career minute by minute, written as CSV, and the stretches where no mode
// reached a new stage ("walls").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace bw::sim {

/// The currencies the timeline follows, in column order.
const std::vector<MoneyType>& TrackedCurrencies();

/// One simulated minute.
struct TimelineRow {
  int64_t minute = 0;
  int64_t normalStage = 0;     // adventure stages cleared along the chain (0..900)
  int64_t bossStage = 0;       // adventure bosses beaten (0..54)
  int64_t invasionStage = 0;   // best invasion stage cleared
  int64_t invasionBosses = 0;  // invasion boss clears, all bosses together
  int64_t rushMoney2 = 0;      // best stage of the Money2 boss rush
  int64_t rushMoney3 = 0;      // best stage of the Money3 boss rush
  int64_t portalStage = 0;     // best portal normal stage cleared
  int64_t portalBoss = 0;      // best portal boss stage cleared
  int64_t heroLevel = 1;
  int64_t portalLevel = 1;
  double powerExponent = 0.0;         // log10 of TotalMagicPower
  std::vector<double> currencyLog10;  // per TrackedCurrencies(); -1 when none held
  std::string purchases;              // what was bought during the minute ("stat1 magic2x3")
};

/// The CSV text of the rows, a header line first.
std::string TimelineCsv(const std::vector<TimelineRow>& rows);

/// A stretch of minutes with no new stage in any mode (adventure normal and boss stages, the
/// invasion, either boss rush, portal normal and boss stages).
struct Wall {
  int64_t startMinute = 0;
  int64_t endMinute = 0;              // the minute a mode moved again (or the last row)
  int64_t stage = 0;                  // the adventure chain's count during the stall
  bool broken = false;                // whether a mode moved again before the end
  std::map<std::string, int> bought;  // purchases made during the stall
  int64_t Minutes() const { return endMinute - startMinute; }
};

/// Every stall of at least `thresholdMinutes`, longest first (ties: earliest first).
std::vector<Wall> FindWalls(const std::vector<TimelineRow>& rows, int64_t thresholdMinutes);

}  // namespace bw::sim
