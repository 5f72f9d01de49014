#pragma once
// One time-source request running beside the main loop, polled by a routine each frame.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/ServerClock.h"

namespace bw {

/// Starts FetchServerTime on a worker and hands the result back to the main thread.
class ServerTimeRequest {
 public:
  ServerTimeRequest(std::shared_ptr<engine::IHttpClient> client, std::string url);
  ServerTimeRequest(const ServerTimeRequest&) = delete;
  ServerTimeRequest& operator=(const ServerTimeRequest&) = delete;
  /// Waits for the worker, so a dropped request never outlives what it uses.
  ~ServerTimeRequest();

  /// The result once the answer has come, without blocking.
  std::optional<ServerTimeResult> Poll();

 private:
  std::shared_ptr<engine::IHttpClient> client_;
  std::future<ServerTimeResult> future_;
  std::optional<ServerTimeResult> result_;
};

}  // namespace bw
