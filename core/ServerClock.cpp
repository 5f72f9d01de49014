/*
 * Gets the current time from a server's response header and, separately, from the device clock. A
 * fetch passes through a chain of checks (an answer, its status, the header, the parsed date), and
 * the first that fails returns with a message for the log. The device time appears only in the
 * success message.
 */
#include "core/ServerClock.h"

#include "core/HttpDate.h"

namespace bw {

DateTime DeviceUtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // Ticks are 100 nanoseconds, ten million to the second.
  int64_t ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since)
          .count();
  return {DateTime::Unix_Epoch_Ticks + ticks, DateTimeKind::Utc};
}

ServerTimeResult FetchServerTime(engine::IHttpClient& client, const std::string& url,
                                 std::chrono::milliseconds timeout) {
  ServerTimeResult result;
  engine::HttpResult answer = client.Get(url, timeout);
  if (!answer.Ok()) {
    result.outcome = ServerTimeOutcome::NetworkError;
    result.message = "server time: network error: " + answer.error;
    return result;
  }
  result.status = answer.response->status;
  // Set ahead of the checks so that each early return below carries it; only a parsed date
  // replaces it with Ok.
  result.outcome = ServerTimeOutcome::HttpError;
  if (result.status >= 400) {
    result.message = "server time: " + url + " answered HTTP " + std::to_string(result.status);
    return result;
  }
  auto header = answer.response->headers.Find("date");
  if (!header) {
    result.message = "server time: " + url + " sent no date header";
    return result;
  }
  result.time = ParseHttpDate(*header);
  if (!result.time) {
    result.message = "server time: cannot read the date header '" + header->substr(0, 64) + "'";
    return result;
  }
  result.outcome = ServerTimeOutcome::Ok;
  result.message = "server time: " + FormatIsoUtc(*result.time) +
                   ", device time: " + FormatIsoUtc(DeviceUtcNow());
  return result;
}

}  // namespace bw
