// bw-games-load: a bounded load generator for brambleway-server on this machine. Each client is
// one thread with one keep-alive connection; it reports requests per second, latency
// percentiles and every failed request.
//
//   bw-games-load --port 47730 --clients 200 --requests 50 --mode games
//   bw-games-load --port 47730 --mode time      (plain GETs, the time source's load)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "save/RecordCodecs.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int port = 47730;
  int clients = 200;
  int requests = 50;
  std::string mode = "games";
};

// Accepts plain digits only, so signs, spaces and an empty text are refused. The six-character
// limit keeps the number at 999999 or less, which std::stoi can convert without throwing. `out` is
// written before the range test: "70000" for a port stores 70000 and then returns false, so a
// caller must not use `out` after a failure.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(text);
  return out >= low && out <= high;
}

// `kind` is not owned. It points at the string literals passed to `timed`, which live as long as
// the program, so samples can be copied between threads and outlast the client that made them.
struct Sample {
  const char* kind;
  double ms;
};

// The clients share one of these. Each client collects into its own vectors and merges once when
// it ends, so waiting for the mutex never falls inside a measured request.
struct Results {
  std::mutex mutex;
  std::vector<Sample> samples;
  std::vector<std::string> errors;
  int errorCount = 0;
  void Add(std::vector<Sample>& local, std::vector<std::string>& localErrors, int localErrorCount) {
    std::lock_guard lock(mutex);
    samples.insert(samples.end(), local.begin(), local.end());
    for (auto& e : localErrors) {
      // Only the first ten messages over all clients are kept for printing, while errorCount still
      // counts each failure.
      if (errors.size() < 10) errors.push_back(std::move(e));
    }
    errorCount += localErrorCount;
  }
};

// Takes the vector by value because it sorts it. The index is p times the size, cut to a whole
// number and held to the last element: 50 values at p 0.99 give 49.5, so index 49, the largest. An
// empty vector gives 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// Runs the whole session of one client on its own thread and blocks until it is done. Each way out
// merges the local results first, so an early stop still shows up in the report.
void Client(const Options& o, const std::string& blob, int index, Results& results) {
  httplib::Client http("127.0.0.1", o.port);
  http.set_tcp_nodelay(true);
  http.set_keep_alive(true);
  http.set_connection_timeout(std::chrono::seconds(10));
  http.set_read_timeout(std::chrono::seconds(30));
  std::vector<Sample> samples;
  std::vector<std::string> errors;
  int errorCount = 0;
  // The clock stops before the result is examined, and the sample is stored even for a failure, so
  // failed requests count in the latencies too. An empty optional means failure. A result without
  // a response is reported by its transport error, any other by its status and the first 120 bytes
  // of the body.
  auto timed = [&](const char* kind, auto call, int expected) {
    auto start = Clock::now();
    auto r = call();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    samples.push_back({kind, ms});
    if (!r || r->status != expected) {
      ++errorCount;
      errors.push_back(std::string(kind) + ": " +
                       (r ? std::to_string(r->status) + " " + r->body.substr(0, 120)
                          : httplib::to_string(r.error())));
      return std::optional<std::string>();
    }
    return std::optional<std::string>(r->body);
  };
  if (o.mode == "time") {
    for (int i = 0; i < o.requests; ++i) {
      timed(
          "time", [&] { return http.Get("/"); }, 200);
    }
    results.Add(samples, errors, errorCount);
    return;
  }
  auto account = timed(
      "account",
      [&] {
        return http.Post("/v1/accounts",
                         nlohmann::json{{"displayName", "load " + std::to_string(index)}}.dump(),
                         "application/json");
      },
      201);
  // Without an account there is no player id or token for the later requests, so the client ends
  // here with its one failed sample.
  if (!account) {
    results.Add(samples, errors, errorCount);
    return;
  }
  auto j = nlohmann::json::parse(*account);
  std::string id = j["playerId"];
  httplib::Headers auth = {{"Authorization", "Bearer " + j["token"].get<std::string>()}};
  const std::string slot = "/v1/players/" + id + "/slots/Brambleway-VELDRIM";
  for (int i = 0; i < o.requests; ++i) {
    // A cycle of four: write, score, write, read, so a read comes after two write requests to the
    // same slot. With 50 requests a client makes 25 writes, 13 score posts and 12 reads.
    switch (i % 4) {
      case 0:
      case 2: {
        // The body holds the whole blob, so it is built before `timed` starts to keep its
        // serialization out of the measured time.
        std::string body =
            nlohmann::json{{"description", "load"}, {"playedTimeMs", i}, {"data", blob}}.dump();
        timed(
            "slot write", [&] { return http.Put(slot, auth, body, "application/json"); }, 200);
        break;
      }
      case 1:
        timed(
            "score post",
            [&] {
              // Client 3 posts 3005 on its request 5. Scores differ between clients as long as
              // each makes at most 1000 requests.
              return http.Post("/v1/leaderboards/leaderboard_highest_portal_stage/scores", auth,
                               nlohmann::json{{"score", index * 1000 + i}}.dump(),
                               "application/json");
            },
            200);
        break;
      default:
        timed(
            "slot read", [&] { return http.Get(slot, auth); }, 200);
        break;
    }
  }
  results.Add(samples, errors, errorCount);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A flag at the end of the line gets an empty value, which ParseInt and the mode test both
    // refuse, so it ends in the "bad value" message.
    std::string value = i + 1 < args.size() ? args[i + 1] : "";
    bool ok = true;
    if (a == "--port") {
      ok = ParseInt(value, 1, 65535, o.port);
    } else if (a == "--clients") {
      ok = ParseInt(value, 1, 1000, o.clients);
    } else if (a == "--requests") {
      ok = ParseInt(value, 1, 10000, o.requests);
    } else if (a == "--mode") {
      o.mode = value;
      ok = value == "games" || value == "time";
    } else {
      std::cerr << "usage: bw-games-load [--port N] [--clients 1-1000] [--requests 1-10000] "
                   "[--mode games|time]\n";
      return a == "--help" ? 0 : 2;
    }
    if (!ok) {
      std::cerr << "bw-games-load: bad value '" << value << "' for " << a << "\n";
      return 2;
    }
    // Skips the value just used; the loop's own increment then moves to the next flag.
    ++i;
  }
  bw::CloudRecordList list;
  list.Add(std::make_shared<bw::UserInfoDataBase>());
  list.Add(std::make_shared<bw::UserBattleDataBase>());
  list.Add(std::make_shared<bw::VersionChecker>());
  // Built once before any thread starts. The clients share it by const reference, so it needs no
  // lock.
  const std::string blob = bw::SaveCloudBlob(list);

  Results results;
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < o.clients; ++c) {
    // `c` is captured by value because the loop changes it. The rest is captured by reference and
    // outlives the threads, since they are joined in this function.
    threads.emplace_back([&, c] { Client(o, blob, c, results); });
  }
  for (auto& t : threads) t.join();
  // This span includes starting and joining the threads, and so is the wall time of the whole run.
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  std::vector<std::string> kinds;
  // The threads are joined, so the samples are read without the mutex. Kinds are held as strings,
  // which makes the comparison one of text, not of pointers, and they keep the order in which they
  // first appear.
  for (const auto& s : results.samples) {
    all.push_back(s.ms);
    if (std::find(kinds.begin(), kinds.end(), s.kind) == kinds.end()) kinds.push_back(s.kind);
  }
  std::printf("mode %s: %d clients x %d requests, slot %zu bytes\n", o.mode.c_str(), o.clients,
              o.requests, blob.size());
  // The count comes from the samples, so in games mode it includes the account requests: 200
  // clients with 50 requests each give 10200 when every account is created.
  std::printf("%zu requests in %.2f s: %.0f requests/s, %d errors\n", all.size(), seconds,
              static_cast<double>(all.size()) / seconds, results.errorCount);
  std::printf("%-12s %8s %9s %9s %9s\n", "kind", "count", "p50 ms", "p99 ms", "max ms");
  auto row = [](const std::string& kind, const std::vector<double>& v) {
    std::printf("%-12s %8zu %9.2f %9.2f %9.2f\n", kind.c_str(), v.size(), Percentile(v, 0.5),
                Percentile(v, 0.99), v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
  };
  row("all", all);
  for (const auto& k : kinds) {
    std::vector<double> v;
    for (const auto& s : results.samples) {
      if (k == s.kind) v.push_back(s.ms);
    }
    row(k, v);
  }
  for (const auto& e : results.errors) std::printf("error: %s\n", e.c_str());
  // The exit status is 1 after even one failed request, so a calling script can test it.
  return results.errorCount == 0 ? 0 : 1;
}
