/*
 * Answers the HTTP requests of the games service and serves its leaderboard page. Handle sends
 * paths under /v1 through Route and the rest to the web page or the status answer, turns
 * exceptions from Route into a 500 and sees that each answer has a Date. Route picks an endpoint
 * by path and method; the endpoint authenticates the caller or applies an address limit, checks
 * the input and only then reads or writes game data in the store. A Call carries the request, its
 * time, the player and the parsed body along. ServeWebPage belongs before the first request, since
 * it replaces a map that requests read without a lock.
 */
#include "app/server/service/GamesService.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/server/BackendServer.h"
#include "app/server/service/SlotCheck.h"
#include "app/server/service/Tokens.h"
#include "core/HttpDate.h"

namespace bw::games {
namespace {

using engine::HttpReply;
using Json = nlohmann::ordered_json;

constexpr size_t Max_Name_Chars = 32;
constexpr size_t Max_Description_Bytes = 256;
constexpr size_t Max_Id_Chars = 100;
// A hundred years of 366 days in milliseconds: 3,162,240,000,000. The LL makes the whole product
// 64-bit; as int it would overflow.
constexpr int64_t Max_Played_Ms = 100LL * 366 * 24 * 3600 * 1000;

// Route asks this before it calls a leaderboard endpoint, so the store is given only these three
// board names.
bool IsBoard(const std::string& id) {
  return id == Board_Total_Magic_Power || id == Board_Highest_Devildom_Stage ||
         id == Board_Highest_Portal_Stage;
}

/// Slot names, achievement ids: letters, digits, '.', '_' and '-'.
bool IsIdText(const std::string& text) {
  if (text.empty() || text.size() > Max_Id_Chars) return false;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

/// Text without control characters (the JSON reader has already checked it is UTF-8).
bool IsPlainText(const std::string& text) {
  // The unsigned type matters: where char is signed, a UTF-8 byte such as 0xC3 would be negative,
  // fall below 0x20 and get accented names refused.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). An e with an acute accent is
// C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so the result is 1.
size_t CodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Skips the leading '/' and keeps empty parts: "/v1/status" gives "v1" and "status", while
// "/v1/status/" gives a third, empty part and so misses the two-part route.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    parts.push_back(path.substr(pos, next - pos));
    pos = next + 1;
  }
  return parts;
}

// Some of these answers hold tokens or saved games and others change with the next write, so
// caches are told not to keep them.
HttpReply JsonReply(int status, const Json& body) {
  return {status, {{"Cache-Control", "no-store"}}, body.dump() + "\n", "application/json"};
}

// Line breaks become spaces so that a client can show the reason on one line, even when it quotes
// text built elsewhere, as with CheckSlotData.
HttpReply Error(int status, std::string reason) {
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return JsonReply(status, Json{{"error", reason}});
}

// The data goes out only when a slot is read. The answer to a write leaves it out, so a client
// that needs the stored data has to GET the slot. "modified" is cut to whole seconds (1999 ms
// gives second 1), and "modifiedMs" keeps the full value.
Json SlotJson(const Slot& slot, bool withData) {
  Json j = {{"name", slot.name},
            {"description", slot.description},
            {"playedTimeMs", slot.playedTimeMs},
            {"version", slot.version},
            {"modified", FormatIsoUtc(DateTime::FromUnixSeconds(slot.modifiedMs / 1000))},
            {"modifiedMs", slot.modifiedMs}};
  if (withData) j["data"] = slot.data;
  return j;
}

Json EntryJson(const std::string& board, const ScoreEntry& e) {
  return {{"board", board},
          {"rank", e.rank},
          {"playerId", e.playerId},
          {"displayName", e.displayName},
          {"score", e.score}};
}

/// Reads an integer field; an error text when it is missing, not an integer or out of range.
std::optional<std::string> IntField(const Json& body, const char* name, int64_t low, int64_t high,
                                    int64_t& out, bool required = true) {
  auto it = body.find(name);
  if (it == body.end()) {
    if (required) return std::string("'") + name + "' is missing";
    // An absent optional field leaves out untouched, so the value the caller put there stands.
    return std::nullopt;
  }
  // Has to come first: is_number_integer() is true for unsigned numbers too, and
  // 9223372036854775808 would wrap to a negative value in get<int64_t>(). The cast of high relies
  // on it not being negative, which holds for the callers here.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(high)) return std::string("'") + name + "' is out of range";
    out = static_cast<int64_t>(v);
  } else if (it->is_number_integer()) {
    out = it->get<int64_t>();
  } else {
    // The JSON reader treats 5.0 and 1e3 as floating point, so they are refused here although
    // their values are whole.
    return std::string("'") + name + "' must be an integer";
  }
  // out has already been written at this point, so a caller must not use it after an error.
  if (out < low || out > high) return std::string("'") + name + "' is out of range";
  return std::nullopt;
}

}  // namespace

// The state of one request on its way from Handle to an endpoint. It refers to the request without
// copying it, so it must not outlive the Handle call that made it. player is empty until
// Authenticate succeeds, and body is of use only after ParseBody.
struct GamesService::Call {
  const engine::HttpRequestInfo& request;
  int64_t nowMs;
  std::optional<Player> player;
  Json body;
  /// Parses the body as a JSON object; an error answer when it is not one.
  std::optional<HttpReply> ParseBody() {
    // No body counts as {}: an account can be created without one, and endpoints with required
    // fields report the missing field.
    if (request.body.empty()) {
      body = Json::object();
      return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value and leads to a 400; a
    // thrown error would become a 500 in Handle.
    body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return Error(400, "the body is not valid JSON");
    if (!body.is_object()) return Error(400, "the body must be a JSON object");
    return std::nullopt;
  }
};

// perToken limits the requests of a signed-in client, perAddress limits new accounts and
// leaderboard reads. Inside the parentheses the names mean the parameters, not the members.
GamesService::GamesService(std::shared_ptr<IGamesStore> store, std::function<DateTime()> clock,
                           GamesServiceLimits limits)
    : store(std::move(store)),
      clock(std::move(clock)),
      limits(limits),
      perToken(limits.requestsPerSecond, limits.requestBurst),
      perAddress(limits.accountsPerSecond, limits.accountBurst) {}

// All or nothing: the files go into a local map that replaces webFiles only after the last one was
// read, so a missing file leaves the earlier set in place. Later changes on disk have no effect
// until this is called again.
bool GamesService::ServeWebPage(const std::string& dir) {
  const std::pair<const char*, const char*> files[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"leaderboard.css", "text/css; charset=utf-8"},
      {"leaderboard.js", "text/javascript; charset=utf-8"},
  };
  std::map<std::string, WebFile> loaded;
  for (auto [name, type] : files) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    loaded["/" + std::string(name)] = {text.str(), type};
  }
  webFiles = std::move(loaded);
  return true;
}

// Looks the path up among the files held in memory and never opens one for a request. An empty
// result hands the request back to Handle, which answers with the status or a 404.
std::optional<HttpReply> GamesService::WebReply(const engine::HttpRequestInfo& request) const {
  if (request.method != "GET" || webFiles.empty()) return std::nullopt;
  std::string path = request.path;
  if (path == "/" || path == "/index.html") {
    // The time source's clients ask for "/" too and read the JSON status: the page goes to
    // browsers only.
    auto accept = request.Header("Accept");
    if (!accept || accept->find("text/html") == std::string::npos) return std::nullopt;
    path = "/index.html";
  }
  auto it = webFiles.find(path);
  if (it == webFiles.end()) return std::nullopt;
  // no-cache lets a browser keep a copy but makes it ask before using it again. The policy allows
  // only content from the same origin, so inline scripts or a font from another host would not
  // load in the page.
  return HttpReply{200,
                   {{"Cache-Control", "no-cache"},
                    {"Content-Security-Policy", "default-src 'self'"},
                    {"X-Content-Type-Options", "nosniff"}},
                   it->second.content,
                   it->second.type};
}

// The handler keeps a bare pointer to this object, so the service must outlive whatever holds the
// handler.
engine::HttpHandler GamesService::Handler() {
  return [this](const engine::HttpRequestInfo& r) { return Handle(r); };
}

HttpReply GamesService::Handle(const engine::HttpRequestInfo& request) {
  DateTime now = clock();
  HttpReply reply;
  // The slash in the second test matters: "/v1/status" belongs to the API, but "/v10" does not.
  if (request.path != "/v1" && request.path.rfind("/v1/", 0) != 0) {
    if (auto page = WebReply(request)) {
      reply = std::move(*page);
    } else {
      reply = request.method == "GET" ? MakeStatusReply(now) : Error(404, "no such resource");
    }
  } else {
    // Converts to Unix milliseconds: 10,000 ticks make one, so a time 25,000 ticks after the epoch
    // gives 2.
    Call call{request, (now.ticks - DateTime::Unix_Epoch_Ticks) / 10'000, std::nullopt, {}};
    try {
      reply = Route(call);
    } catch (const std::exception& e) {
      // The store's messages name tables and queries, never a token.
      std::cerr << "brambleway-server: " << request.method << " " << request.path
                << " failed: " << e.what() << std::endl;
      reply = Error(500, "the service could not complete the request");
    }
  }
  // The status answer brings its own Date, and a second one would contradict the rule of one per
  // answer. All others, errors included, get theirs here.
  bool dated = false;
  for (const auto& [name, value] : reply.headers) dated = dated || name == "Date";
  if (!dated) reply.headers.emplace_back("Date", FormatHttpDate(now));
  return reply;
}

// Tests the number of parts before their text, so an index such as parts[4] is used only when it
// exists. A known path with the wrong method gives 405 with an Allow header; an unknown path,
// "/v1" alone included, gives 404.
HttpReply GamesService::Route(Call& call) {
  const auto& method = call.request.method;
  auto parts = SplitPath(call.request.path);  // parts[0] == "v1"
  auto methodIs = [&](std::initializer_list<const char*> allowed) {
    for (const char* m : allowed) {
      if (method == m) return true;
    }
    return false;
  };
  auto notAllowed = [&](const char* allowed) {
    HttpReply r = Error(405, "use " + std::string(allowed) + " here");
    r.headers.emplace_back("Allow", allowed);
    return r;
  };
  size_t n = parts.size();
  if (n == 2 && parts[1] == "accounts") {
    return method == "POST" ? CreateAccount(call) : notAllowed("POST");
  }
  if (n == 2 && parts[1] == "session") {
    return method == "POST" ? SignIn(call) : notAllowed("POST");
  }
  if (n == 2 && parts[1] == "status") {
    return method == "GET" ? MakeStatusReply(clock()) : notAllowed("GET");
  }
  if (n == 4 && parts[1] == "players" && parts[3] == "achievements") {
    return method == "GET" ? AchievementsRequest(call, parts[2], "") : notAllowed("GET");
  }
  if (n == 5 && parts[1] == "players" && parts[3] == "achievements") {
    return method == "PUT" ? AchievementsRequest(call, parts[2], parts[4]) : notAllowed("PUT");
  }
  if (n == 5 && parts[1] == "players" && parts[3] == "slots") {
    return methodIs({"GET", "PUT"}) ? SlotRequest(call, parts[2], parts[4])
                                    : notAllowed("GET, PUT");
  }
  if (n >= 3 && parts[1] == "leaderboards") {
    if (!IsBoard(parts[2])) return Error(404, "no leaderboard '" + parts[2].substr(0, 64) + "'");
    if (n == 3) return method == "GET" ? Top(call, parts[2]) : notAllowed("GET");
    if (n == 4 && parts[3] == "scores") {
      return method == "POST" ? PostScore(call, parts[2]) : notAllowed("POST");
    }
    if (n == 5 && parts[3] == "players") {
      return method == "GET" ? OwnScore(call, parts[2], parts[4]) : notAllowed("GET");
    }
  }
  return Error(404, "no such resource");
}

// On an empty result call.player is set; otherwise the returned answer must be sent as it is. The
// token is used only through its hash, both as the key of the rate limit and for the lookup in the
// store.
std::optional<HttpReply> GamesService::Authenticate(Call& call) {
  auto header = call.request.Header("Authorization");
  const std::string prefix = "Bearer ";
  if (!header || header->rfind(prefix, 0) != 0) {
    HttpReply r = Error(401, "sign in: send 'Authorization: Bearer <token>'");
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    return r;
  }
  std::string token = header->substr(prefix.size());
  if (!LooksLikeToken(token)) {
    HttpReply r = Error(401, "the token is not valid");
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    return r;
  }
  std::string hash = TokenHash(token);
  // Comes before the lookup, so a client that keeps repeating one token stops reaching the store
  // once its allowance is spent. Unknown tokens are counted as well.
  if (!perToken.Allow(hash)) {
    HttpReply r = Error(429, "too many requests; slow down");
    r.headers.emplace_back("Retry-After", "1");
    return r;
  }
  call.player = store->PlayerByTokenHash(hash);
  if (!call.player) {
    HttpReply r = Error(401, "the token is not valid");
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    return r;
  }
  return std::nullopt;
}

// Gives 401 when the caller is not known and 403 when the token belongs to someone else. Endpoints
// that take a player id from the path must pass through here before they use it with the store.
std::optional<HttpReply> GamesService::AuthenticateAs(Call& call, const std::string& playerId) {
  if (auto fail = Authenticate(call)) return fail;
  if (call.player->id != playerId) return Error(403, "this belongs to another player");
  return std::nullopt;
}

HttpReply GamesService::CreateAccount(Call& call) {
  if (!perAddress.Allow(call.request.remoteAddress)) {
    HttpReply r = Error(429, "too many new accounts from this address; try later");
    r.headers.emplace_back("Retry-After", "1");
    return r;
  }
  if (auto bad = call.ParseBody()) return *bad;
  std::string name;
  if (auto it = call.body.find("displayName"); it != call.body.end()) {
    if (!it->is_string()) return Error(400, "'displayName' must be a string");
    name = it->get<std::string>();
    // Leaving the field out is allowed and gives a default name further down, but sending it empty
    // is refused.
    if (name.empty() || CodePoints(name) > Max_Name_Chars || !IsPlainText(name)) {
      return Error(400, "'displayName' must be 1 to 32 characters without control characters");
    }
  }
  // A false from CreatePlayer is taken to mean that the id is in use, so each attempt draws a new
  // id and token. After five, the StoreError ends in Handle as a 500.
  for (int attempt = 0; attempt < 5; ++attempt) {
    Player player{NewPlayerId(), name};
    // Uses the id from its 18th character on. substr throws when the id has fewer than 17
    // characters, so this depends on the format NewPlayerId produces.
    if (player.displayName.empty()) player.displayName = "Player " + player.id.substr(17);
    std::string token = NewToken();
    if (store->CreatePlayer(player, TokenHash(token), call.nowMs)) {
      // The only answer that contains the token. The store was given just its hash, so a client
      // that loses the token cannot ask for it again.
      return JsonReply(
          201,
          Json{{"playerId", player.id}, {"displayName", player.displayName}, {"token", token}});
    }
  }
  throw StoreError("could not find a free player id");
}

// Creates no session and no new token: it confirms that the token still works and returns the
// player it belongs to.
HttpReply GamesService::SignIn(Call& call) {
  if (auto fail = Authenticate(call)) return *fail;
  return JsonReply(200,
                   Json{{"playerId", call.player->id}, {"displayName", call.player->displayName}});
}

HttpReply GamesService::SlotRequest(Call& call, const std::string& playerId,
                                    const std::string& name) {
  if (auto fail = AuthenticateAs(call, playerId)) return *fail;
  if (!IsIdText(name)) return Error(400, "a slot name is 1 to 100 letters, digits, '.', '_', '-'");
  if (call.request.method == "GET") {
    auto slot = store->ReadSlot(playerId, name);
    if (!slot) return Error(404, "the slot '" + name + "' is empty");
    return JsonReply(200, SlotJson(*slot, true));
  }
  if (auto bad = call.ParseBody()) return *bad;
  SlotWrite write;
  auto description = call.body.find("description");
  if (description == call.body.end() || !description->is_string()) {
    return Error(400, "'description' must be a string");
  }
  write.description = description->get<std::string>();
  // This limit is in bytes, unlike the one for display names: 256 bytes hold only 128 characters
  // of two bytes each.
  if (write.description.size() > Max_Description_Bytes || !IsPlainText(write.description)) {
    return Error(400, "'description' must be at most 256 bytes without control characters");
  }
  if (auto e = IntField(call.body, "playedTimeMs", 0, Max_Played_Ms, write.playedTimeMs)) {
    return Error(400, *e);
  }
  if (auto e = IntField(call.body, "baseVersion", 0, INT64_MAX, write.baseVersion, false)) {
    return Error(400, *e);
  }
  auto data = call.body.find("data");
  if (data == call.body.end() || !data->is_string()) return Error(400, "'data' must be a string");
  write.data = data->get<std::string>();
  // Measures the decoded string, without its JSON escapes, and runs first so that CheckSlotData
  // sees only data within the limit.
  if (write.data.size() > limits.maxSlotBytes) {
    return Error(413, "the slot is larger than " + std::to_string(limits.maxSlotBytes) + " bytes");
  }
  if (auto why = CheckSlotData(write.data))
    return Error(400, "the slot is not a saved game: " + *why);
  // The store chooses between the save sent and the one it holds. Both outcomes are answered with
  // 200, so a client has to read "kept" to learn whether its own save was taken.
  auto result = store->WriteSlot(playerId, name, write, call.nowMs);
  Json answer = SlotJson(result.slot, false);
  answer["kept"] = result.keptNew ? "yours" : "stored";
  return JsonReply(200, answer);
}

HttpReply GamesService::PostScore(Call& call, const std::string& board) {
  if (auto fail = Authenticate(call)) return *fail;
  if (auto bad = call.ParseBody()) return *bad;
  int64_t score = 0;
  // The range is that of int64_t itself, so negative scores pass too.
  if (auto e = IntField(call.body, "score", INT64_MIN, INT64_MAX, score)) return Error(400, *e);
  auto entry = store->PostScore(board, call.player->id, score, call.nowMs);
  return JsonReply(200, EntryJson(board, entry));
}

HttpReply GamesService::Top(Call& call, const std::string& board) {
  // The "read:" prefix gives reads their own key in the limiter shared with CreateAccount, so
  // loading a board does not use up the allowance for new accounts. Rate and burst are the same
  // for both.
  if (!perAddress.Allow("read:" + call.request.remoteAddress)) {
    HttpReply r = Error(429, "too many requests; slow down");
    r.headers.emplace_back("Retry-After", "1");
    return r;
  }
  int64_t top = 25;
  if (auto text = call.request.Query("top")) {
    // At most four digits keep std::stoi from throwing, and the || below skips it when digits is
    // false. "", "0" and "-5" all give 400; without the parameter the answer has up to 25 entries.
    bool digits = !text->empty() && text->size() <= 4 &&
                  text->find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(*text) < 1 || std::stoi(*text) > limits.maxTop) {
      return Error(400, "'top' must be a number from 1 to " + std::to_string(limits.maxTop));
    }
    top = std::stoi(*text);
  }
  Json entries = Json::array();
  for (const auto& e : store->TopScores(board, static_cast<int>(top))) {
    Json j = EntryJson(board, e);
    // The answer names the board once at its top level, so the entries do not repeat it.
    j.erase("board");
    entries.push_back(std::move(j));
  }
  // "total" covers the whole board, not just the entries listed. It comes from a second store
  // call, so a score posted in between can show in one and not the other.
  return JsonReply(200, Json{{"board", board},
                             {"total", store->CountScores(board)},
                             {"entries", std::move(entries)}});
}

HttpReply GamesService::OwnScore(Call& call, const std::string& board,
                                 const std::string& playerId) {
  if (auto fail = AuthenticateAs(call, playerId)) return *fail;
  auto entry = store->PlayerScore(board, playerId);
  if (!entry) return Error(404, "no score on this board yet");
  return JsonReply(200, EntryJson(board, *entry));
}

// Serves two routes: an empty id lists the player's achievements, any other id reports progress on
// that one.
HttpReply GamesService::AchievementsRequest(Call& call, const std::string& playerId,
                                            const std::string& id) {
  if (auto fail = AuthenticateAs(call, playerId)) return *fail;
  if (id.empty()) {
    Json list = Json::array();
    for (const auto& a : store->Achievements(playerId)) {
      list.push_back({{"id", a.id}, {"progress", a.progress}});
    }
    return JsonReply(200, Json{{"achievements", std::move(list)}});
  }
  if (!IsIdText(id))
    return Error(400, "an achievement id is 1 to 100 letters, digits, '.', '_', '-'");
  if (auto bad = call.ParseBody()) return *bad;
  auto progress = call.body.find("progress");
  if (progress == call.body.end() || !progress->is_number()) {
    return Error(400, "'progress' must be a number");
  }
  double value = progress->get<double>();
  // Written as a negated range so that NaN, for which both comparisons are false, would be refused
  // as well.
  if (!(value >= 0 && value <= 100)) return Error(400, "'progress' must be from 0 to 100");
  // The client is sent the value the store returns, not an echo of its own.
  double kept = store->ReportAchievement(playerId, id, value);
  return JsonReply(200, Json{{"id", id}, {"progress", kept}});
}

}  // namespace bw::games
