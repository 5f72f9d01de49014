#include "app/server/BackendServer.h"

#include <nlohmann/json.hpp>

#include "core/HttpDate.h"

namespace bw {
namespace {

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
      result.help = true;
      return result;
    }
    std::string value;
    bool hasValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg != "--host" && arg != "--port") {
      result.error = "unknown argument '" + args[i] + "' (see --help)";
      return result;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      value = args[++i];
    }
    if (arg == "--host") {
      if (value.empty()) {
        result.error = "--host needs an address";
        return result;
      }
      options.host = value;
    } else if (!ParsePort(value, options.port)) {
      result.error = "--port must be a number from 0 to 65535, not '" + value + "'";
      return result;
    }
  }
  result.options = options;
  return result;
}

std::string BackendServerUsage() {
  return "usage: brambleway-server [--host ADDRESS] [--port PORT]\n"
         "\n"
         "Serves the game's backend: every GET is answered with the current UTC time in the\n"
         "Date header and a small JSON status.\n"
         "\n"
         "  --host ADDRESS  address to listen on (default 127.0.0.1)\n"
         "  --port PORT     port to listen on (default 47730; 0 picks a free one)\n"
         "  --help          show this text\n";
}

engine::HttpReply MakeStatusReply(DateTime now) {
  nlohmann::ordered_json body = {
      {"service", "brambleway"}, {"status", "ok"}, {"time", FormatIsoUtc(now)}};
  engine::HttpReply reply;
  reply.status = 200;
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
