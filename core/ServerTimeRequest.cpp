/*
 * Runs one blocking time fetch on its own thread and lets the owner collect the result by polling.
 */
#include "core/ServerTimeRequest.h"

#include <chrono>

namespace bw {

ServerTimeRequest::ServerTimeRequest(std::shared_ptr<engine::IHttpClient> client, std::string url)
    : client_(std::move(client)) {
  future_ = std::async(std::launch::async, [client = client_, url = std::move(url)] {
    return FetchServerTime(*client, url);
  });
}

ServerTimeRequest::~ServerTimeRequest() {
  if (future_.valid()) future_.wait();
}

std::optional<ServerTimeResult> ServerTimeRequest::Poll() {
  if (!result_ && future_.valid() &&
      future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // get() empties the future and works only once, so the result is kept for later polls.
    result_ = future_.get();
  }
  return result_;
}

}  // namespace bw
