/*
 * Converts between HTTP date text and DateTime using fixed English name tables and calendar
 * arithmetic from std::chrono. Parsing picks one of three layouts by the position of the comma,
 * then runs a cursor over the text to fill plain number fields. The cursor remembers the first
 * mismatch, so the layouts are written as straight sequences and success is tested once at the
 * end, before the fields are range-checked and turned into ticks. Formatting goes the other way:
 * both formatters share one split of the instant into UTC parts.
 */
#include "core/HttpDate.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace bw {
namespace {

// Starts at Sunday because the formatter indexes it with weekday::c_encoding(), where Sunday is 0.
constexpr std::array<const char*, 7> Short_Days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> Long_Days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// Indexes run from 0 to 11, so parsing adds 1 to get a calendar month and formatting subtracts 1.
constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Reads the fixed grammar left to right; any mismatch sets `ok` to false for good.
class Cursor {
 public:
  explicit Cursor(std::string_view input) : text(input) {}
  bool ok = true;

  void Char(char c) {
    if (ok && pos < text.size() && text[pos] == c) {
      ++pos;
    } else {
      ok = false;
    }
  }
  /// Exactly `count` digits.
  int Digits(size_t count) {
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!ok || pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) {
        ok = false;
        return 0;
      }
      value = value * 10 + (text[pos++] - '0');
    }
    return value;
  }
  /// One of `names` (whole word, any case); returns its index.
  template <size_t N>
  int Name(const std::array<const char*, N>& names) {
    // Takes the whole run of letters first, so "Sund" does not match "Sun". The position moves
    // only on a match; an empty word matches no name and fails.
    size_t end = pos;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    std::string_view word = text.substr(pos, end - pos);
    for (size_t i = 0; ok && i < N; ++i) {
      std::string_view name = names[i];
      if (word.size() != name.size()) continue;
      bool same = true;
      for (size_t k = 0; k < word.size(); ++k) {
        same = same && std::tolower(static_cast<unsigned char>(word[k])) ==
                           std::tolower(static_cast<unsigned char>(name[k]));
      }
      if (same) {
        pos = end;
        return static_cast<int>(i);
      }
    }
    ok = false;
    return -1;
  }
  void Gmt() {
    std::array<const char*, 1> gmt = {"GMT"};
    Name(gmt);
  }
  // Gives a null character at the end of the text, so callers can look ahead without a bounds
  // check.
  char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
  bool AtEnd() const { return pos == text.size(); }

 private:
  std::string_view text;
  size_t pos = 0;
};

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

void Clock(Cursor& c, Fields& f) {
  f.hour = c.Digits(2);
  c.Char(':');
  f.minute = c.Digits(2);
  c.Char(':');
  f.second = c.Digits(2);
}

std::optional<DateTime> ToDateTime(const Fields& f) {
  using namespace std::chrono;
  // Only upper limits are needed for the clock fields, since Digits never returns a negative
  // number. Second 60 is let through here for the leap second handled below.
  if (f.year < 1 || f.year > 9999 || f.hour > 23 || f.minute > 59 || f.second > 60) {
    return std::nullopt;
  }
  year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)},
                     day{static_cast<unsigned>(f.day)}};
  // Rejects days the month does not have, such as 30 February or 29 February outside a leap year.
  if (!ymd.ok()) return std::nullopt;
  int64_t days = sys_days(ymd).time_since_epoch().count();
  // Example: 2 January 1970 01:02:03 is 1 * 86400 + 3600 + 120 + 3 = 90123. Counting :60 as 59
  // keeps 23:59:60 from rolling over into the next day.
  int64_t seconds = days * 86400 + int64_t{f.hour} * 3600 + int64_t{f.minute} * 60 +
                    (f.second == 60 ? 59 : f.second);
  return DateTime::FromUnixSeconds(seconds);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view text) {
  text = Trim(text);
  Fields f;
  // Which form: IMF-fixdate has a comma after three letters, RFC 850 after a long day name,
  // asctime no comma at all.
  size_t comma = text.find(',');
  Cursor c(text);
  if (comma == 3) {  // Sun, 06 Nov 1994 08:49:37 GMT
    c.Name(Short_Days);
    c.Char(',');
    c.Char(' ');
    f.day = c.Digits(2);
    c.Char(' ');
    // A failed name gives -1 and so month 0, which never reaches the conversion because the cursor
    // has failed by then.
    f.month = c.Name(Months) + 1;
    c.Char(' ');
    f.year = c.Digits(4);
    c.Char(' ');
    Clock(c, f);
    c.Char(' ');
    c.Gmt();
  } else if (comma != std::string_view::npos) {  // Sunday, 06-Nov-94 08:49:37 GMT
    c.Name(Long_Days);
    c.Char(',');
    c.Char(' ');
    f.day = c.Digits(2);
    c.Char('-');
    f.month = c.Name(Months) + 1;
    c.Char('-');
    int yy = c.Digits(2);
    f.year = yy < 70 ? 2000 + yy : 1900 + yy;
    c.Char(' ');
    Clock(c, f);
    c.Char(' ');
    c.Gmt();
  } else {  // Sun Nov  6 08:49:37 1994
    c.Name(Short_Days);
    c.Char(' ');
    f.month = c.Name(Months) + 1;
    c.Char(' ');
    // A one-digit day is padded with a second space here: "Nov  6" has one space consumed above,
    // one here, then a single digit.
    if (c.Peek() == ' ') {
      c.Char(' ');
      f.day = c.Digits(1);
    } else {
      f.day = c.Digits(2);
    }
    c.Char(' ');
    Clock(c, f);
    c.Char(' ');
    f.year = c.Digits(4);
  }
  // Text left over after the expected layout is an error too, so a valid date followed by extra
  // characters is refused.
  if (!c.ok || !c.AtEnd()) return std::nullopt;
  return ToDateTime(f);
}

namespace {

/// An instant split into its UTC calendar fields.
struct UtcParts {
  std::chrono::year_month_day ymd;
  std::chrono::weekday weekday;
  int hour, minute, second;
};

UtcParts Split(DateTime time) {
  using namespace std::chrono;
  int64_t ticks = time.ticks - DateTime::Unix_Epoch_Ticks;
  int64_t seconds = ticks / DateTime::Ticks_Per_Second;
  // Division truncates toward zero: one tick before 1970 gives 0 seconds with a negative
  // remainder, and this step makes it -1.
  if (ticks % DateTime::Ticks_Per_Second < 0) --seconds;  // floor for instants before 1970
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // The same correction for days: -1 second becomes day -1 with 86399 left, which is 1969-12-31
  // 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  sys_days date{std::chrono::days{days}};
  return {year_month_day{date}, weekday{date}, static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

}  // namespace

std::string FormatHttpDate(DateTime time) {
  UtcParts p = Split(time);
  char buf[40];
  // A four-digit year gives 29 characters plus the terminator, which fits the buffer.
  std::snprintf(buf, sizeof buf, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                Short_Days[p.weekday.c_encoding()], static_cast<unsigned>(p.ymd.day()),
                Months[static_cast<unsigned>(p.ymd.month()) - 1], static_cast<int>(p.ymd.year()),
                p.hour, p.minute, p.second);
  return buf;
}

std::string FormatIsoUtc(DateTime time) {
  UtcParts p = Split(time);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(p.ymd.year()),
                static_cast<unsigned>(p.ymd.month()), static_cast<unsigned>(p.ymd.day()), p.hour,
                p.minute, p.second);
  return buf;
}

}  // namespace bw
