/*
 * Translates game requests into HTTP calls with JSON bodies and turns the answers into typed
 * results. Public methods that put names in a path check them first, then go through Call, which
 * adds the bearer token and maps network errors and non-2xx statuses to a failed status. A
 * successful body is then parsed and its fields are checked before the result counts as ok.
 * Callers must test the status first, because a failed result may carry an empty or partly filled
 * value.
 */
#include "services/cloud/GamesServiceClient.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using Json = nlohmann::json;

/// Names in a path: letters, digits, '.', '_', '-' only, so that no value changes the path.
bool IsPathName(const std::string& text) {
  // Accepts 1 to 100 characters; a slash, space, percent sign or question mark makes the name
  // invalid.
  if (text.empty() || text.size() > 100) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Status 0 marks a failure with no HTTP status attached, such as a refused argument, a missing
// network client or an answer lacking fields.
GamesCallStatus Failed(std::string error, int status = 0) {
  return {false, status, std::move(error)};
}

/// Reads a field of the expected kind; false when it is missing or of another kind.
bool Read(const Json& j, const char* name, std::string& out) {
  // On failure the output keeps its previous value, which lets callers treat a field as optional
  // by ignoring the result.
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}
bool Read(const Json& j, const char* name, int64_t& out) {
  auto it = j.find(name);
  // Accepts 12 but refuses 12.5 and the string "12"; nothing is converted between kinds.
  if (it == j.end() || !it->is_number_integer()) return false;
  out = it->get<int64_t>();
  return true;
}

bool ReadEntry(const Json& j, LeaderboardEntry& e) {
  // Reading stops at the first bad field, so a false result can leave the entry partly filled.
  return j.is_object() && Read(j, "rank", e.rank) && Read(j, "playerId", e.playerId) &&
         Read(j, "displayName", e.displayName) && Read(j, "score", e.score);
}

/// The body as a JSON object, or a failure naming what came instead.
std::optional<Json> Object(const std::string& body, GamesCallStatus& status) {
  // The last argument turns parse exceptions off; bad text yields a discarded value, tested next.
  Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // The HTTP status is kept, so a 200 with an unreadable body is still recognizable as such.
    status = Failed("the games service answered something that is not JSON", status.status);
    return std::nullopt;
  }
  return j;
}

}  // namespace

// Trailing slashes are stripped because the paths passed to Call begin with one; otherwise the
// joined URL would hold a double slash.
GamesServiceClient::GamesServiceClient(std::shared_ptr<engine::IHttpClient> http,
                                       std::string baseUrl, std::chrono::milliseconds timeout)
    : http_(std::move(http)), baseUrl_(std::move(baseUrl)), timeout_(timeout) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

// The single route to the network. It returns the raw body along with the status, and does not
// interpret a successful body.
GamesServiceClient::Answer GamesServiceClient::Call(const std::string& method,
                                                    const std::string& path,
                                                    const std::string& body,
                                                    const std::string& token) {
  engine::HttpRequest request;
  request.method = method;
  request.url = baseUrl_ + path;
  request.body = body;
  // An empty token means an anonymous request, as used for account creation and the top list.
  if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
  // A null client becomes an ordinary failed result instead of a null dereference.
  engine::HttpResult result = http_ ? http_->Send(request, timeout_)
                                    : engine::HttpResult{std::nullopt, "no network client"};
  if (!result.Ok()) return {Failed("the games service did not answer: " + result.error), ""};
  const int status = result.response->status;
  if (status < 200 || status >= 300) {
    std::string reason = "status " + std::to_string(status);
    // The error body is optional detail: if it is not JSON or has no "error" string, the reason is
    // just the number, for example "status 503".
    Json j = Json::parse(result.response->body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string()) {
      reason += ": " + j["error"].get<std::string>();
    }
    return {
        Failed("the games service refused " + method + " " + path + " (" + reason + ")", status),
        std::move(result.response->body)};
  }
  return {{true, status, ""}, std::move(result.response->body)};
}

GamesCall<GamesAccount> GamesServiceClient::CreateAccount(const std::string& displayName) {
  Json body = Json::object();
  // An empty name is left out of the body altogether rather than sent as an empty string.
  if (!displayName.empty()) body["displayName"] = displayName;
  Answer a = Call("POST", "/v1/accounts", body.dump(), "");
  GamesCall<GamesAccount> out{a.status, {}};
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  // The id is checked on arrival because later calls insert it into request paths.
  if (!Read(*j, "playerId", out.value.playerId) ||
      !Read(*j, "displayName", out.value.displayName) || !Read(*j, "token", out.value.token) ||
      !IsPathName(out.value.playerId)) {
    out.status = Failed("the new account's answer lacks its id, name or token");
  }
  return out;
}

GamesCall<GamesAccount> GamesServiceClient::SignIn(const std::string& token) {
  Answer a = Call("POST", "/v1/session", "", token);
  GamesCall<GamesAccount> out{a.status, {}};
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  if (!Read(*j, "playerId", out.value.playerId) ||
      !Read(*j, "displayName", out.value.displayName) || !IsPathName(out.value.playerId)) {
    out.status = Failed("the sign-in answer lacks the player's id or name");
  }
  // The token is copied from the argument, since this answer is not expected to carry one.
  out.value.token = token;
  return out;
}

// Gives three outcomes: failed, ok with a slot, and ok without a value when the slot was never
// written.
GamesCall<std::optional<CloudSlot>> GamesServiceClient::ReadSlot(const GamesAccount& account,
                                                                 const std::string& name) {
  GamesCall<std::optional<CloudSlot>> out;
  if (!IsPathName(account.playerId) || !IsPathName(name)) {
    out.status = Failed("not a player id or slot name");
    return out;
  }
  Answer a = Call("GET", "/v1/players/" + account.playerId + "/slots/" + name, "", account.token);
  out.status = a.status;
  // Must come before the general failure check, or an absent slot would be reported as an error.
  if (!a.status.ok && a.status.status == 404) {
    out.status = {true, 404, ""};  // never written
    return out;
  }
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  CloudSlot slot;
  if (!Read(*j, "description", slot.description) || !Read(*j, "playedTimeMs", slot.playedTimeMs) ||
      !Read(*j, "version", slot.version) || !Read(*j, "data", slot.data)) {
    out.status = Failed("the slot's answer lacks a field");
    return out;
  }
  // The result is ignored on purpose: a missing modification time leaves the slot's default and
  // does not fail the read.
  Read(*j, "modifiedMs", slot.modifiedMs);
  out.value = std::move(slot);
  return out;
}

// An ok status means only that the server answered properly. The value tells whether it kept this
// copy; false with ok means another one was kept.
GamesCall<bool> GamesServiceClient::WriteSlot(const GamesAccount& account, const std::string& name,
                                              const CloudSlot& slot, int64_t baseVersion) {
  GamesCall<bool> out;
  if (!IsPathName(account.playerId) || !IsPathName(name)) {
    out.status = Failed("not a player id or slot name");
    return out;
  }
  // Sends the version the caller based its copy on, not the slot's own version field.
  Json body = {{"description", slot.description},
               {"playedTimeMs", slot.playedTimeMs},
               {"baseVersion", baseVersion},
               {"data", slot.data}};
  Answer a =
      Call("PUT", "/v1/players/" + account.playerId + "/slots/" + name, body.dump(), account.token);
  out.status = a.status;
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  std::string kept;
  if (!Read(*j, "kept", kept)) {
    out.status = Failed("the slot write's answer does not say which copy was kept");
    return out;
  }
  out.value = kept == "yours";
  return out;
}

GamesCall<LeaderboardEntry> GamesServiceClient::PostScore(const GamesAccount& account,
                                                          const std::string& board, int64_t score) {
  GamesCall<LeaderboardEntry> out;
  // Only the board name is checked, because the player id is not part of this path; the token goes
  // with the request.
  if (!IsPathName(board)) {
    out.status = Failed("not a leaderboard id");
    return out;
  }
  Answer a = Call("POST", "/v1/leaderboards/" + board + "/scores", Json{{"score", score}}.dump(),
                  account.token);
  out.status = a.status;
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  // When parsing failed, Object has already put the error in the status, so only a parsed answer
  // is examined.
  if (j && !ReadEntry(*j, out.value)) out.status = Failed("the score's answer lacks a field");
  return out;
}

GamesCall<std::vector<LeaderboardEntry>> GamesServiceClient::TopScores(const std::string& board,
                                                                       int top) {
  GamesCall<std::vector<LeaderboardEntry>> out;
  // Counts 1 and 100 are accepted; 0 and 101 fail before a request is sent.
  if (!IsPathName(board) || top < 1 || top > 100) {
    out.status = Failed("not a leaderboard id or a count from 1 to 100");
    return out;
  }
  Answer a = Call("GET", "/v1/leaderboards/" + board + "?top=" + std::to_string(top), "", "");
  out.status = a.status;
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  auto entries = j->find("entries");
  if (entries == j->end() || !entries->is_array()) {
    out.status = Failed("the leaderboard's answer has no entries");
    return out;
  }
  for (const Json& e : *entries) {
    LeaderboardEntry entry;
    // The list is all or nothing: if the third of ten entries is bad, the two already read are
    // dropped too.
    if (!ReadEntry(e, entry)) {
      out.status = Failed("a leaderboard entry lacks a field");
      out.value.clear();
      return out;
    }
    out.value.push_back(std::move(entry));
  }
  return out;
}

GamesCall<std::optional<LeaderboardEntry>> GamesServiceClient::PlayerScore(
    const GamesAccount& account, const std::string& board) {
  GamesCall<std::optional<LeaderboardEntry>> out;
  if (!IsPathName(board) || !IsPathName(account.playerId)) {
    out.status = Failed("not a leaderboard or player id");
    return out;
  }
  Answer a =
      Call("GET", "/v1/leaderboards/" + board + "/players/" + account.playerId, "", account.token);
  out.status = a.status;
  // A 404 is taken as a player without an entry on this board: ok, with no value.
  if (!a.status.ok && a.status.status == 404) {
    out.status = {true, 404, ""};
    return out;
  }
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  LeaderboardEntry entry;
  if (!ReadEntry(*j, entry)) {
    out.status = Failed("the player's entry lacks a field");
    return out;
  }
  out.value = std::move(entry);
  return out;
}

GamesCall<double> GamesServiceClient::ReportAchievement(const GamesAccount& account,
                                                        const std::string& id, double progress) {
  GamesCall<double> out;
  if (!IsPathName(account.playerId) || !IsPathName(id)) {
    out.status = Failed("not a player or achievement id");
    return out;
  }
  Answer a = Call("PUT", "/v1/players/" + account.playerId + "/achievements/" + id,
                  Json{{"progress", progress}}.dump(), account.token);
  out.status = a.status;
  if (!out.status.ok) return out;
  auto j = Object(a.body, out.status);
  if (!j) return out;
  auto it = j->find("progress");
  // Whole and fractional numbers both count, so 1 and 0.5 are accepted.
  if (it == j->end() || !it->is_number()) {
    out.status = Failed("the achievement's answer has no progress");
    return out;
  }
  // Returns the progress stated in the answer, which can differ from the value sent.
  out.value = it->get<double>();
  return out;
}

}  // namespace bw
