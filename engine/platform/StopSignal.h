#pragma once
// Stop requests from outside (SIGINT, SIGTERM, SIGHUP): the handler only records the signal;
// the main loop asks for it once a frame and closes the game as a window close would, so the
// game saves before it ends.
namespace bw::engine {

/// Installs the handlers for SIGINT, SIGTERM and SIGHUP (replacing any earlier ones).
void InstallStopSignalHandlers();
/// The stop signal received since the last call (and forgets it), or 0.
int TakeStopSignal();

}  // namespace bw::engine
