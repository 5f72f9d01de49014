#pragma once
// Start-up milestones for measurements: with BW_STARTUP_TIMES=1 in the environment, the first
// time each named event happens it is written to stderr as "startup: EVENT MS", MS being the
// system's monotonic clock in milliseconds (the clock a launcher reads before starting the
// process, so the difference is the time from launch).
namespace bw::engine {

/// Writes the event once, when measurements are on; does nothing otherwise.
void NoteStartup(const char* event);

}  // namespace bw::engine
