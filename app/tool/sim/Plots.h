#pragma once
// The timeline drawn as PNG charts with PLplot: progress, power, currencies and walls.
#include <string>
#include <vector>

#include "Timeline.h"

namespace bw::sim {

/// Writes progress.png, power.png, currencies.png and walls.png into `dir`; `walls` are the
/// stalls to mark. Returns the files written; `error` says what failed.
std::vector<std::string> WritePlots(const std::string& dir, const std::vector<TimelineRow>& rows,
                                    const std::vector<Wall>& walls, int64_t wallThreshold,
                                    std::string& error);

}  // namespace bw::sim
