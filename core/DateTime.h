#pragma once
// An instant as 100-ns ticks since 0001-01-01 plus a kind, the way saves store date-times.
#include <compare>
#include <cstdint>

namespace bw {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t Ticks_Per_Second = 10'000'000;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t Unix_Epoch_Ticks = 621'355'968'000'000'000;
  static constexpr int64_t Max_Ticks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr DateTime MinValue() { return {}; }
  static constexpr DateTime FromUnixSeconds(int64_t seconds) {
    return {Unix_Epoch_Ticks + seconds * Ticks_Per_Second, DateTimeKind::Utc};
  }
  constexpr int64_t ToUnixSeconds() const { return (ticks - Unix_Epoch_Ticks) / Ticks_Per_Second; }
  constexpr DateTime AddSeconds(double seconds) const {
    return {ticks + static_cast<int64_t>(seconds * Ticks_Per_Second), kind};
  }
  constexpr double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / Ticks_Per_Second;
  }
  /// The 64-bit form saves use: ticks in the low 62 bits, the kind in the top two.
  constexpr uint64_t ToBinary() const {
    return (static_cast<uint64_t>(kind) << 62) |
           (static_cast<uint64_t>(ticks) & ((1ULL << 62) - 1));
  }
  static constexpr DateTime FromBinary(uint64_t v) {
    return {static_cast<int64_t>(v & ((1ULL << 62) - 1)), static_cast<DateTimeKind>(v >> 62)};
  }
  friend constexpr bool operator==(DateTime a, DateTime b) {
    return a.ticks == b.ticks && a.kind == b.kind;
  }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

}  // namespace bw
