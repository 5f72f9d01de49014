/*
 * Turns the server's command line into options, a help request or an error message, and builds the
 * JSON status answer that carries the UTC time. ParseBackendServerArgs fills a local options
 * object and hands it over only after the last check, so a result with options is a fully checked
 * command line. MakeStatusReply takes the time as an argument, so the body and the Date header
 * come from one clock reading; StatusHandler reads its clock anew for each request.
 */
#include "app/server/BackendServer.h"

#include <nlohmann/json.hpp>

#include "core/HttpDate.h"

namespace bw {
namespace {

// Takes one to five decimal digits, so std::stoi gets at most 99999 and cannot throw. A number
// such as 70000 is still written to port before false is returned; the caller then drops its
// options, so the value goes no further.
bool ParsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  port = std::stoi(text);
  return port <= 65535;
}

}  // namespace

BackendServerArgs ParseBackendServerArgs(const std::vector<std::string>& args) {
  BackendServerArgs result;
  BackendServerOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Help ends the parsing with options left empty, so a caller has to test help before it
      // takes empty options for an error.
      result.help = true;
      return result;
    }
    std::string value;
    bool hasValue = false;
    // Only the first '=' splits, so the value may contain more: "--data-dir=/a=b" gives
    // "--data-dir" and "/a=b". args[i] keeps the full text for the error message.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg != "--host" && arg != "--port" && arg != "--data-dir" && arg != "--tls-cert" &&
        arg != "--tls-key" && arg != "--database") {
      result.error = "unknown argument '" + args[i] + "' (see --help)";
      return result;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      // Steps past the value so that the loop does not read it as an argument of its own.
      value = args[++i];
    }
    if (arg == "--host") {
      if (value.empty()) {
        result.error = "--host needs an address";
        return result;
      }
      options.host = value;
    } else if (arg == "--database") {
      if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
        result.error = "--database takes a postgresql:// address";
        return result;
      }
      options.database = value;
    } else if (arg == "--data-dir" || arg == "--tls-cert" || arg == "--tls-key") {
      if (value.empty()) {
        result.error = arg + " needs a path";
        return result;
      }
      (arg == "--data-dir"   ? options.dataDir
       : arg == "--tls-cert" ? options.tlsCert
                             : options.tlsKey) = value;
    } else if (!ParsePort(value, options.port)) {
      result.error = "--port must be a number from 0 to 65535, not '" + value + "'";
      return result;
    }
  }
  // Can only be checked after the loop, because the two may come in either order.
  if (options.tlsCert.empty() != options.tlsKey.empty()) {
    result.error = "--tls-cert and --tls-key go together";
    return result;
  }
  result.options = options;
  return result;
}

std::string BackendServerUsage() {
  // The default address and port are written out by hand here, so a change to the constants in the
  // header has to be repeated in this text.
  return "usage: brambleway-server [--host ADDRESS] [--port PORT] [--data-dir DIR]\n"
         "                         [--database postgresql://...] [--tls-cert FILE --tls-key FILE]\n"
         "\n"
         "Serves the game's backend: the games service under /v1/ (accounts, the saved-game\n"
         "slot, leaderboards, achievements; see docs/games-service.md), and the current UTC\n"
         "time in the Date header of every answer. Other GETs answer a small JSON status.\n"
         "\n"
         "  --host ADDRESS   address to listen on (default 127.0.0.1, this machine only)\n"
         "  --port PORT      port to listen on (default 47730; 0 picks a free one)\n"
         "  --data-dir DIR   folder of the database games.sqlite (default\n"
         "                   $XDG_DATA_HOME/brambleway-server or "
         "~/.local/share/brambleway-server)\n"
         "  --database URL   keep everything in PostgreSQL instead "
         "(postgresql://USER@HOST:PORT/DB;\n"
         "                   the password goes in PGPASSWORD or ~/.pgpass): several servers\n"
         "                   on one database share accounts, slots and boards\n"
         "  --tls-cert FILE  PEM certificate chain: serve HTTPS (needs --tls-key)\n"
         "  --tls-key FILE   PEM private key of the certificate\n"
         "  --help           show this text\n";
}

engine::HttpReply MakeStatusReply(DateTime now) {
  nlohmann::ordered_json body = {
      {"service", "brambleway"}, {"status", "ok"}, {"time", FormatIsoUtc(now)}};
  engine::HttpReply reply;
  reply.status = 200;
  // A cached copy would hand out an old time, hence no-store.
  reply.headers = {{"Date", FormatHttpDate(now)}, {"Cache-Control", "no-store"}};
  reply.body = body.dump() + "\n";
  reply.contentType = "application/json";
  return reply;
}

engine::HttpHandler StatusHandler(std::function<DateTime()> clock) {
  return [clock = std::move(clock)](const engine::HttpRequestInfo&) {
    return MakeStatusReply(clock());
  };
}

}  // namespace bw
