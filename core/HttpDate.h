#pragma once
// HTTP dates ("Wed, 23 Dec 2026 07:00:00 GMT") to and from DateTime, without locale.
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace bw {

/// Parses an HTTP date as a UTC DateTime. Accepts the IMF-fixdate form and the two obsolete
/// forms recipients must still read: RFC 850 ("Wednesday, 23-Dec-26 07:00:00 GMT", two-digit
/// years 70-99 are 19xx, 00-69 are 20xx) and asctime ("Wed Dec 23 07:00:00 2026"). Names
/// match without regard to case; the weekday must be a real day name but is not checked
/// against the date; a leap second (:60) reads as :59. Anything else gives nullopt.
std::optional<DateTime> ParseHttpDate(std::string_view text);

/// Formats an instant as IMF-fixdate, treating its ticks as UTC.
std::string FormatHttpDate(DateTime time);

/// Formats an instant as ISO 8601 UTC to the second ("2026-12-23T07:00:00Z").
std::string FormatIsoUtc(DateTime time);

}  // namespace bw
