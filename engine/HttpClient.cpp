/*
 * Fetches an address with one blocking GET, bounded by a total deadline and open to cancellation
 * from another thread. Get parses the address, sets up a library client for that request and runs
 * it while a RequestWatch thread waits beside it. The watches and Cancel share the owner's mutex,
 * wake-up condition and cancelled flag. When the deadline passes or the flag is set, the watch
 * stops the library client, and Get turns the recorded outcome into an error text.
 */
#include "engine/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

namespace bw::engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Equal length is checked first because std::equal reads b for the full length of a.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

UrlParseResult Bad(std::string_view text, const std::string& why) {
  return {std::nullopt, "bad address '" + std::string(text) + "': " + why};
}

}  // namespace

/// Holds a request to its total deadline: the library's own timeouts apply to each wait for
/// data and restart with every byte received. Past the deadline, or once the client is
/// cancelled, it stops the library's client (again and again: a stop that comes before the
/// connection exists has nothing to stop) until the request has ended.
class RequestWatch {
 public:
  enum class Outcome { Finished, TimedOut, Cancelled };

  RequestWatch(HttpClient& owner, httplib::Client& client, std::chrono::milliseconds timeout)
      : owner_(owner), deadline_(std::chrono::steady_clock::now() + timeout) {
    // The thread starts in the constructor body, when the other members are already initialised.
    // It keeps a reference to the client, so the client must outlive this object.
    thread_ = std::thread([this, &client] { Watch(client); });
  }
  ~RequestWatch() {
    {
      // done_ changes under the mutex so that the thread cannot miss it between testing its
      // condition and going to sleep.
      std::lock_guard lock(owner_.mutex_);
      done_ = true;
    }
    // The condition belongs to the owner and may have several watches waiting on it, so all are
    // woken and each tests its own done_.
    owner_.wake_.notify_all();
    // After the join no further stop() can reach the client, which the caller may then destroy.
    thread_.join();
  }
  RequestWatch(const RequestWatch&) = delete;
  RequestWatch& operator=(const RequestWatch&) = delete;

  // Meant to be read once the request has returned. The deadline can still pass just before this
  // call, so TimedOut alone does not prove that the request failed.
  Outcome Result() {
    std::lock_guard lock(owner_.mutex_);
    return outcome_;
  }

 private:
  void Watch(httplib::Client& client) {
    std::unique_lock lock(owner_.mutex_);
    // Returns early when the request ends or the owner is cancelled; otherwise it returns at the
    // deadline with both flags false, which is recorded as TimedOut below.
    owner_.wake_.wait_until(lock, deadline_, [&] { return done_ || owner_.cancelled_; });
    if (done_) return;
    outcome_ = owner_.cancelled_ ? Outcome::Cancelled : Outcome::TimedOut;
    while (!done_) {
      // The mutex is released around stop() so that Cancel, Result and the destructor are not held
      // up by the library call.
      lock.unlock();
      client.stop();
      lock.lock();
      // Waits up to 20 ms before the next stop, but leaves at once when done_ is set. Cancellation
      // is not tested here because stopping is already under way.
      owner_.wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return done_; });
    }
  }

  HttpClient& owner_;
  // A steady clock keeps the time limit unaffected by changes to the system time.
  const std::chrono::steady_clock::time_point deadline_;
  // Both done_ and outcome_ are guarded by the owner's mutex, since the watch thread and the
  // requesting thread use them.
  bool done_ = false;
  Outcome outcome_ = Outcome::Finished;
  std::thread thread_;
};

UrlParseResult ParseUrl(std::string_view text) {
  for (unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f) return Bad(text, "spaces, control or non-ASCII characters");
  }
  auto schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return Bad(text, "no scheme (http:// or https://)");
  Url url;
  url.scheme = Lower(text.substr(0, schemeEnd));
  if (url.scheme != "http" && url.scheme != "https") {
    return Bad(text, "scheme must be http or https");
  }
  std::string_view rest = text.substr(schemeEnd + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) return Bad(text, "user names are not allowed");
  std::string_view portText;
  // Brackets are looked for first, as the colons inside an IPv6 address would otherwise be read as
  // a port separator.
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return Bad(text, "unclosed '['");
    std::string_view inside = authority.substr(1, close - 1);
    if (inside.empty() ||
        inside.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
      return Bad(text, "bad IPv6 address");
    }
    url.host = std::string(authority.substr(0, close + 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return Bad(text, "text after the IPv6 address");
      portText = after.substr(1);
      if (portText.empty()) return Bad(text, "empty port");
    }
  } else {
    auto colon = authority.find(':');
    url.host = Lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return Bad(text, "empty port");
    }
    if (url.host.empty()) return Bad(text, "no host");
    if (!std::all_of(url.host.begin(), url.host.end(), [](char c) { return IsHostChar(c); })) {
      return Bad(text, "bad host name");
    }
  }
  if (url.host.empty()) return Bad(text, "no host");
  if (portText.empty()) {
    url.port = url.scheme == "https" ? 443 : 80;
  } else {
    // The length limit also keeps std::stoi from overflowing: the largest value it can see is
    // 99999.
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string_view::npos) {
      return Bad(text, "bad port");
    }
    url.port = std::stoi(std::string(portText));
    if (url.port < 1 || url.port > 65535) return Bad(text, "port out of range");
  }
  auto hash = target.find('#');  // a fragment is never sent
  target = target.substr(0, hash);
  url.target.assign(target);
  if (url.target.empty() || url.target.front() != '/') url.target.insert(url.target.begin(), '/');
  return {url, ""};
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
  for (const auto& [key, value] : entries) {
    if (EqualsNoCase(key, name)) return value;
  }
  return std::nullopt;
}

// Settled at compile time by whether the library is built with OpenSSL support.
bool HttpClient::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

void HttpClient::Cancel() {
  {
    // The flag is set under the mutex so that a watch about to sleep cannot miss it. Requests not
    // yet started see it at the top of Get.
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  wake_.notify_all();
}

HttpResult HttpClient::Get(const std::string& address, std::chrono::milliseconds timeout) {
  {
    // The lock covers only this test; holding it during the request would block both the watch and
    // Cancel.
    std::lock_guard lock(mutex_);
    if (cancelled_) return {std::nullopt, "GET " + address + " was abandoned"};
  }
  auto parsed = ParseUrl(address);
  if (!parsed.url) return {std::nullopt, parsed.error};
  const Url& url = *parsed.url;
  if (url.scheme == "https" && !SupportsHttps()) {
    return {std::nullopt, "https is not available in this build"};
  }
  // Exceptions, such as a failure to start the watch thread, become an error result like other
  // failures.
  try {
    httplib::Client client(url.scheme + "://" + url.host + ":" + std::to_string(url.port));
    if (!client.is_valid()) return {std::nullopt, "cannot set up a client for " + address};
    // These limits apply to separate waits, so a slow but steady answer could outlast them all;
    // the watch enforces the total.
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    // A redirect is returned to the caller as an ordinary response with its 3xx status.
    client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    if (url.scheme == "https") {
      const char* bundle = "/etc/ssl/certs/ca-certificates.crt";
      std::error_code ec;
      if (std::filesystem::exists(bundle, ec)) client.set_ca_cert_path(bundle);
      client.enable_server_certificate_verification(true);
    }
#endif
    std::string body;
    bool tooLarge = false;
    httplib::Headers requestHeaders = {{"User-Agent", "Brambleway"}};
    // Optional so that the answer can be filled inside the inner block and still be read after the
    // watch has gone.
    std::optional<httplib::Result> answer;
    RequestWatch::Outcome outcome;
    {
      // Declared after the client and confined to this block, so its thread is joined before the
      // answer is examined and before the client is destroyed.
      RequestWatch watch(*this, client, timeout);
      answer.emplace(client.Get(url.target, requestHeaders, [&](const char* data, size_t length) {
        // Tested before appending, so the body never grows past the limit. Returning false makes
        // the library abandon the transfer.
        if (body.size() + length > Max_Body_Bytes) {
          tooLarge = true;
          return false;
        }
        body.append(data, length);
        return true;
      }));
      outcome = watch.Result();
    }
    httplib::Result& result = *answer;
    // The outcome counts only when there is no result: an answer that completed just as the
    // deadline passed is still delivered.
    if (!result && outcome == RequestWatch::Outcome::Cancelled)
      return {std::nullopt, "GET " + address + " was abandoned"};
    if (!result && outcome == RequestWatch::Outcome::TimedOut) {
      return {std::nullopt,
              "GET " + address + " took longer than " + std::to_string(timeout.count()) + " ms"};
    }
    // Comes before the general failure below, because an abandoned transfer also leaves no result
    // and would be reported with the library's less helpful reason.
    if (tooLarge) return {std::nullopt, "the answer from " + address + " is larger than 1 MiB"};
    if (!result) {
      return {std::nullopt, "GET " + address + " failed: " + httplib::to_string(result.error())};
    }
    HttpResponse response;
    response.status = result->status;
    for (const auto& [key, value] : result->headers)
      response.headers.entries.emplace_back(key, value);
    response.body = std::move(body);
    return {std::move(response), ""};
  } catch (const std::exception& e) {
    return {std::nullopt, "GET " + address + " failed: " + e.what()};
  }
}

}  // namespace bw::engine
