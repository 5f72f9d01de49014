#pragma once
// HTTP requests with a total timeout, on cpp-httplib.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/Http.h"

namespace bw::engine {

/// The real client, on cpp-httplib. Follows no redirects; bodies over 1 MiB are refused.
class HttpClient final : public IHttpClient {
 public:
  static constexpr size_t Max_Body_Bytes = 1 << 20;
  HttpResult Get(const std::string& url, std::chrono::milliseconds timeout) override;
  HttpResult Send(const HttpRequest& request, std::chrono::milliseconds timeout) override;
  void Cancel() override;
  /// True when the library was built with TLS, so https addresses work.
  static bool SupportsHttps();

 private:
  friend class RequestWatch;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool cancelled_ = false;
};

}  // namespace bw::engine
