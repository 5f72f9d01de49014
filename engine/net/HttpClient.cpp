/*
 * Sends HTTP requests and turns each outcome into a response or an error text. Send checks the
 * request and runs the library's client on the calling thread, while a RequestWatch thread can
 * stop it at the deadline or on Cancel. The watches share the HttpClient's mutex and condition
 * variable, which also guard the cancelled flag. Once set, that flag stays set, so later calls
 * fail too.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <thread>

namespace bw::engine {

/// Holds a request to its total deadline: the library's own timeouts apply to each wait for
/// data and restart with every byte received. Past the deadline, or once the client is
/// cancelled, it stops the library's client (again and again: a stop that comes before the
/// connection exists has nothing to stop) until the request has ended.
class RequestWatch {
 public:
  enum class Outcome { Finished, TimedOut, Cancelled };

  // The thread starts last, once the other members hold their first values. client must outlive
  // this object, whose destructor joins the thread.
  RequestWatch(HttpClient& owner, httplib::Client& client, std::chrono::milliseconds timeout)
      : owner_(owner), deadline_(std::chrono::steady_clock::now() + timeout) {
    thread_ = std::thread([this, &client] { Watch(client); });
  }
  ~RequestWatch() {
    {
      std::lock_guard lock(owner_.mutex_);
      done_ = true;
    }
    // Wakes all waiters because every request on this HttpClient waits on the same condition
    // variable.
    owner_.wake_.notify_all();
    thread_.join();
  }
  RequestWatch(const RequestWatch&) = delete;
  RequestWatch& operator=(const RequestWatch&) = delete;

  Outcome Result() {
    std::lock_guard lock(owner_.mutex_);
    return outcome_;
  }

 private:
  void Watch(httplib::Client& client) {
    std::unique_lock lock(owner_.mutex_);
    owner_.wake_.wait_until(lock, deadline_, [&] { return done_ || owner_.cancelled_; });
    // A request that ended first keeps Finished; when the deadline has passed and a cancel is also
    // set, the cancel wins.
    if (done_) return;
    outcome_ = owner_.cancelled_ ? Outcome::Cancelled : Outcome::TimedOut;
    while (!done_) {
      // stop() runs without the lock, so that it does not hold up Cancel, Result or the
      // destructor.
      lock.unlock();
      client.stop();
      lock.lock();
      owner_.wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return done_; });
    }
  }

  HttpClient& owner_;
  const std::chrono::steady_clock::time_point deadline_;
  bool done_ = false;
  Outcome outcome_ = Outcome::Finished;
  std::thread thread_;
};

bool HttpClient::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

void HttpClient::Cancel() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  wake_.notify_all();
}

HttpResult HttpClient::Get(const std::string& address, std::chrono::milliseconds timeout) {
  HttpRequest request;
  request.url = address;
  return Send(request, timeout);
}

HttpResult HttpClient::Send(const HttpRequest& request, std::chrono::milliseconds timeout) {
  const std::string& address = request.url;
  const std::string what = request.method + " " + address;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return {std::nullopt, what + " was abandoned"};
  }
  if (request.method != "GET" && request.method != "POST" && request.method != "PUT" &&
      request.method != "DELETE") {
    return {std::nullopt, "unsupported method " + request.method};
  }
  auto parsed = ParseUrl(address);
  if (!parsed.url) return {std::nullopt, parsed.error};
  const Url& url = *parsed.url;
  if (url.scheme == "https" && !SupportsHttps()) {
    return {std::nullopt, "https is not available in this build"};
  }
  try {
    httplib::Client client(url.scheme + "://" + url.host + ":" + std::to_string(url.port));
    if (!client.is_valid()) return {std::nullopt, "cannot set up a client for " + address};
    // Each of these limits one wait: with 1000 ms, a byte every 900 ms never trips them, and it is
    // the watch that steps in at 1000.
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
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
    httplib::Request sent;
    sent.method = request.method;
    sent.path = url.target;
    sent.headers = {{"User-Agent", "Brambleway"}};
    for (const auto& [name, value] : request.headers) sent.headers.emplace(name, value);
    if (request.method != "GET" || !request.body.empty()) {
      sent.body = request.body;
      sent.headers.emplace("Content-Type", request.contentType);  // the library adds the length
    }
    sent.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
      // Checked before appending: 1048000 bytes held plus 1000 more exceed 1048576 and are
      // refused, while exactly 1 MiB passes. Returning false makes the library give up, and
      // tooLarge keeps the reason.
      if (body.size() + length > Max_Body_Bytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, length);
      return true;
    };
    std::optional<httplib::Result> answer;
    RequestWatch::Outcome outcome;
    {
      RequestWatch watch(*this, client, timeout);
      answer.emplace(client.send(sent));
      // Read before the watch goes out of scope; leaving the block then joins its thread while
      // client still exists.
      outcome = watch.Result();
    }
    httplib::Result& result = *answer;
    // A stop by the watch surfaces as an ordinary library failure, so the outcome is looked at
    // first. A complete answer counts even if the deadline passed just as it came in.
    if (!result && outcome == RequestWatch::Outcome::Cancelled)
      return {std::nullopt, what + " was abandoned"};
    if (!result && outcome == RequestWatch::Outcome::TimedOut) {
      return {std::nullopt, what + " took longer than " + std::to_string(timeout.count()) + " ms"};
    }
    if (tooLarge) return {std::nullopt, "the answer from " + address + " is larger than 1 MiB"};
    if (!result) {
      return {std::nullopt, what + " failed: " + httplib::to_string(result.error())};
    }
    HttpResponse response;
    response.status = result->status;
    for (const auto& [key, value] : result->headers)
      response.headers.entries.emplace_back(key, value);
    response.body = std::move(body);
    return {std::move(response), ""};
  } catch (const std::exception& e) {
    return {std::nullopt, what + " failed: " + e.what()};
  }
}

}  // namespace bw::engine
