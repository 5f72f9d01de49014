// brambleway-server: the game's own backend on loopback; for now it serves the time.
#include <signal.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/server/BackendServer.h"
#include "core/ServerClock.h"
#include "engine/net/HttpServer.h"

namespace {
constexpr int Exit_Bad_Input = 2;
}

int main(int argc, char** argv) {
  auto args = bw::ParseBackendServerArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (args.help) {
    std::cout << bw::BackendServerUsage();
    return 0;
  }
  if (!args.options) {
    std::cerr << "brambleway-server: " << args.error << "\n";
    return Exit_Bad_Input;
  }
  // Block the stop signals in every thread (the server's workers inherit this mask), and
  // receive them here with sigtimedwait instead of in a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  bw::engine::HttpServer server(bw::StatusHandler(bw::DeviceUtcNow));
  std::string error;
  if (!server.Start(args.options->host, args.options->port, error)) {
    std::cerr << "brambleway-server: " << error << "\n";
    return 1;
  }
  std::cout << "brambleway-server: listening on http://" << args.options->host << ":"
            << server.Port() << "/" << std::endl;
  timespec tick{0, 200'000'000};
  while (server.IsRunning()) {
    int sig = sigtimedwait(&stopSignals, nullptr, &tick);
    if (sig == SIGINT || sig == SIGTERM) {
      std::cout << "brambleway-server: stopping (" << (sig == SIGINT ? "SIGINT" : "SIGTERM") << ")"
                << std::endl;
      server.Stop();
      return 0;
    }
  }
  std::cerr << "brambleway-server: the server stopped unexpectedly\n";
  return 1;
}
