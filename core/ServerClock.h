#pragma once
// Reading the current time from the time source: one GET, then its "date" header.
#include <chrono>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "engine/Http.h"

namespace bw {

enum class ServerTimeOutcome {
  Ok,            ///< `time` holds the server's time
  NetworkError,  ///< no answer at all (refused, timed out, bad address): the player must connect
  HttpError,     ///< an answer without a usable time: error status, or no parsable "date" header
};

struct ServerTimeResult {
  ServerTimeOutcome outcome = ServerTimeOutcome::NetworkError;
  std::optional<DateTime> time;  ///< UTC, set only when outcome is Ok
  int status = 0;                ///< the HTTP status when there was an answer
  std::string message;           ///< a log line saying what happened
};

/// The device's clock as a UTC DateTime; game rules never use it, logs and the backend do.
DateTime DeviceUtcNow();

inline constexpr std::chrono::milliseconds Server_Time_Timeout{10'000};

/// Fetches the time source `url` once. Statuses of 400 and above are HTTP errors; so is an
/// answer whose "date" header is missing or cannot be read, so the game goes on without
/// setting the clock rather than waiting for a time that will never come.
ServerTimeResult FetchServerTime(engine::IHttpClient& client, const std::string& url,
                                 std::chrono::milliseconds timeout = Server_Time_Timeout);

}  // namespace bw
