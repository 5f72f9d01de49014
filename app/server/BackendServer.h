#pragma once
// The game's own backend (brambleway-server): its command line and its answer.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "engine/net/HttpServer.h"

namespace bw {

inline constexpr const char* Default_Server_Host = "127.0.0.1";
inline constexpr int Default_Server_Port = 47730;

struct BackendServerOptions {
  std::string host = Default_Server_Host;
  int port = Default_Server_Port;  ///< 0 takes a free port
  std::string dataDir;             ///< empty: the default data folder
  std::string tlsCert;             ///< with tlsKey: serve HTTPS
  std::string tlsKey;
  std::string database;  ///< a PostgreSQL URL; empty: SQLite in the data folder
};

/// The parsed command line: options to run with, a request for help, or an error message.
struct BackendServerArgs {
  std::optional<BackendServerOptions> options;
  bool help = false;
  std::string error;
};

/// Reads "--host H", "--port N", "--data-dir D", "--tls-cert F", "--tls-key F",
/// "--database postgresql://..." (or
/// "--host=H" ...) and "--help"/"-h".
BackendServerArgs ParseBackendServerArgs(const std::vector<std::string>& args);
std::string BackendServerUsage();

/// The answer to every GET: a "Date" header with `now` and a small JSON status body.
engine::HttpReply MakeStatusReply(DateTime now);

/// A handler that answers with MakeStatusReply(clock()).
engine::HttpHandler StatusHandler(std::function<DateTime()> clock);

}  // namespace bw
