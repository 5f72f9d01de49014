// brambleway-server: the game's own backend on loopback: the games service and the time.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/server/BackendServer.h"
#include "app/server/service/GamesService.h"
#include "app/server/service/PostgresGamesStore.h"
#include "app/server/service/SqliteGamesStore.h"
#include "core/ServerClock.h"
#include "engine/AssetRoot.h"
#include "engine/net/HttpServer.h"

namespace {
// Exit code for a command line that cannot be used; failures to start or to keep running return 1.
constexpr int Exit_Bad_Input = 2;

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the folder ends up below
// the current directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "brambleway-server";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/brambleway-server";
}

/// Idle connections cost a descriptor each: allow as many as the system lets us.
void RaiseOpenFileLimit() {
  rlimit files{};
  // Raises only the soft limit, up to the hard one, which needs no privileges. If that fails, the
  // server runs with the limit it had.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}
}  // namespace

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
  // Has to come before the server starts its threads: a thread created earlier would leave these
  // signals unblocked, and their default action would end the process without server.Stop().
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  RaiseOpenFileLimit();
  std::filesystem::path dataDir = args.options->dataDir.empty()
                                      ? DefaultDataDir()
                                      : std::filesystem::path(args.options->dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::shared_ptr<bw::games::IGamesStore> store;
  // A store that cannot be opened ends the program here, before the port is opened.
  try {
    if (!args.options->database.empty()) {
      store = std::make_shared<bw::games::PostgresGamesStore>(args.options->database);
    } else {
      store = std::make_shared<bw::games::SqliteGamesStore>((dataDir / "games.sqlite").string());
    }
  } catch (const std::exception& e) {
    std::cerr << "brambleway-server: " << e.what() << "\n";
    return 1;
  }
  // Declared before the server, whose handler points to it: locals are destroyed in reverse order,
  // so the server goes first.
  bw::games::GamesService service(store, bw::DeviceUtcNow);
  const std::string webDir = bw::engine::AssetPath("web").string();
  // The page is optional. Without it the API works as usual and "/" gets the JSON status.
  if (!service.ServeWebPage(webDir)) {
    std::cerr << "brambleway-server: no leaderboard page (" << webDir << " is incomplete)\n";
  }
  bw::engine::HttpServerLimits limits;
  limits.maxBodyBytes = service.MaxRequestBytes();
  std::optional<bw::engine::HttpTlsFiles> tls;
  // Testing the certificate is enough, as the parser refuses one without its key.
  if (!args.options->tlsCert.empty()) tls = {args.options->tlsCert, args.options->tlsKey};
  bw::engine::HttpServer server(service.Handler(), limits, tls);
  std::string error;
  if (!server.Start(args.options->host, args.options->port, error)) {
    std::cerr << "brambleway-server: " << error << "\n";
    return 1;
  }
  // Prints server.Port() and not the option, because with --port 0 the number is known only after
  // Start.
  std::cout << "brambleway-server: data in " << (dataDir / "games.sqlite").string() << "\n"
            << "brambleway-server: listening on " << (tls ? "https" : "http") << "://"
            << args.options->host << ":" << server.Port() << "/" << std::endl;
  // 0.2 seconds. When it passes without a signal, sigtimedwait returns -1 and the loop looks at
  // IsRunning() again, so a server that ends by itself is noticed soon.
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
