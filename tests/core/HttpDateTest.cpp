#include <gtest/gtest.h>

#include "core/HttpDate.h"

namespace bw {
namespace {

TEST(HttpDate, ParsesTheThreeForms) {
  struct Case {
    const char* text;
    int64_t unixSeconds;
  };
  const Case cases[] = {
      {"Wed, 23 Dec 2026 07:00:00 GMT", 1'798'009'200},
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784'111'777},
      {"Sunday, 06-Nov-94 08:49:37 GMT", 784'111'777},
      {"Sun Nov  6 08:49:37 1994", 784'111'777},
      {"Sun Nov 06 08:49:37 1994", 784'111'777},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"  Thu, 01 Jan 1970 00:00:00 GMT\t", 0},            // surrounding blanks
      {"thu, 01 JAN 1970 00:00:00 gmt", 0},                // any case
      {"Mon, 01 Jan 1970 00:00:00 GMT", 0},                // weekday not checked
      {"Thursday, 01-Jan-70 00:00:00 GMT", 0},             // 70 is 1970
      {"Friday, 01-Jan-38 00:00:00 GMT", 2'145'916'800},   // 38 is 2038
      {"Tue, 29 Feb 2028 12:00:00 GMT", 1'835'438'400},    // leap day
      {"Wed, 31 Dec 2025 23:59:60 GMT", 1'767'225'599},    // leap second reads as :59
      {"Mon, 01 Jan 0001 00:00:00 GMT", -62'135'596'800},  // first instant
      {"Fri, 31 Dec 9999 23:59:59 GMT", 253'402'300'799},  // last second
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = ParseHttpDate(c.text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToUnixSeconds(), c.unixSeconds);
    EXPECT_EQ(t->kind, DateTimeKind::Utc);
  }
  EXPECT_EQ(ParseHttpDate("Mon, 01 Jan 0001 00:00:00 GMT")->ticks, 0);
}

TEST(HttpDate, RejectsBadAndPartialDates) {
  const char* cases[] = {
      "",
      "yesterday",
      "Wed, 23 Dec 2026 07:00:00",      // no zone
      "Wed, 23 Dec 2026 07:00:00 UTC",  // only GMT is allowed
      "Wed, 23 Dec 2026 07:00:00 +0000",
      "Wed, 23 Dec 2026 07:00 GMT",  // no seconds
      "Wed, 23 Dec 2026 GMT",
      "Wed, 23 Dec 26 07:00:00 GMT",   // two-digit year in the fixed form
      "Wed, 3 Dec 2026 07:00:00 GMT",  // one-digit day in the fixed form
      "Wed,23 Dec 2026 07:00:00 GMT",
      "Wed, 23 Dez 2026 07:00:00 GMT",    // unknown month
      "Xyz, 23 Dec 2026 07:00:00 GMT",    // unknown weekday
      "Wed, 23 Dec 2026 07:00:00 GMT x",  // trailing text
      "Wed, 32 Dec 2026 07:00:00 GMT",    // day out of range
      "Wed, 00 Dec 2026 07:00:00 GMT",
      "Thu, 29 Feb 2027 07:00:00 GMT",  // not a leap year
      "Wed, 31 Apr 2026 07:00:00 GMT",
      "Wed, 23 Dec 2026 24:00:00 GMT",  // hour out of range
      "Wed, 23 Dec 2026 07:60:00 GMT",
      "Wed, 23 Dec 2026 07:00:61 GMT",
      "Mon, 01 Jan 0000 00:00:00 GMT",  // before the first instant
      "Wed, 23 Dec -026 07:00:00 GMT",
      "Wednesday, 23-Dec-2026 07:00:00 GMT",
      "Wed Dec 23 07:00:00 26",
      "Wed Dec  3 07:00:00 2026 GMT",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseHttpDate(text));
  }
  EXPECT_FALSE(ParseHttpDate(std::string_view("Wed, 23 Dec 2026 07:00:00 GMT\0", 30)));
}

TEST(HttpDate, FormatsImfFixdateAndRoundTrips) {
  struct Case {
    int64_t unixSeconds;
    const char* text;
  };
  const Case cases[] = {
      {1'798'009'200, "Wed, 23 Dec 2026 07:00:00 GMT"},
      {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
      {-1, "Wed, 31 Dec 1969 23:59:59 GMT"},
      {-62'135'596'800, "Mon, 01 Jan 0001 00:00:00 GMT"},
      {253'402'300'799, "Fri, 31 Dec 9999 23:59:59 GMT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = DateTime::FromUnixSeconds(c.unixSeconds);
    EXPECT_EQ(FormatHttpDate(t), c.text);
    EXPECT_EQ(ParseHttpDate(c.text), t);
  }
  // Fractions of a second are dropped, not rounded.
  EXPECT_EQ(FormatHttpDate(DateTime::FromUnixSeconds(0).AddSeconds(0.9)),
            "Thu, 01 Jan 1970 00:00:00 GMT");
}

}  // namespace
}  // namespace bw
