/*
 * Passes a signal number from an asynchronous handler to a polling caller through one flag, where
 * 0 means none.
 */
#include "engine/platform/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace bw::engine {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) { received = signal; }

}  // namespace

void InstallStopSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Lets restartable system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TakeStopSignal() {
  const int signal = received;
  received = 0;
  return signal;
}

}  // namespace bw::engine
