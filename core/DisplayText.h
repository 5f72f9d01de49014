#pragma once
// Compact number text for plain doubles: two decimals at most and a lower-case group suffix.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Farcount {

/// A table of group suffixes: the empty string, then one letter, then two letters with the
/// second letter running fastest ("", "a" ... "z", "aa", "ab" ...).
template <size_t N>
class SuffixTable {
 public:
  constexpr explicit SuffixTable(char first) {
    for (size_t i = 1; i < N; ++i) {
      if (i <= 26) {
        text_[i][0] = static_cast<char>(first + i - 1);
        length_[i] = 1;
      } else {
        text_[i][0] = static_cast<char>(first + (i - 27) / 26);
        text_[i][1] = static_cast<char>(first + (i - 27) % 26);
        length_[i] = 2;
      }
    }
  }
  constexpr size_t size() const { return N; }
  constexpr std::string_view operator[](size_t i) const { return {text_[i].data(), length_[i]}; }

 private:
  std::array<std::array<char, 2>, N> text_{};
  std::array<size_t, N> length_{};
};

/// Formats doubles for counters and percentages ("1.24a", "12.5%").
class DisplayText {
 public:
  /// "", "A" to "Z", then "AA" to "DZ".
  static constexpr SuffixTable<131> unit{'A'};
  /// "", "a" to "z", then "aa" to "cz"; the one ConvertNumber uses.
  static constexpr SuffixTable<105> unitS{'a'};

  /// The value with at most two decimals and the suffix of its group of three digits
  /// (1234 -> "1.24a"). `floor` nudges the value down instead of up by 0.005 before the
  /// rounding to two decimals (or floors / ceils whole values below 1,000 when
  /// `showDecimal2` is off); `addPercentChar` appends "%".
  static std::string ConvertNumber(double doubleValue, bool floor, bool showDecimal2,
                                   bool addPercentChar);
};

}  // namespace Farcount
