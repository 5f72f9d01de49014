#pragma once
// What a rule answers: done, or refused with the notice that tells the player why.
#include <string_view>

namespace bw::rules {

/// The answer of a rule that may refuse. A refusal changes nothing.
struct Outcome {
  bool done = false;
  /// The localization key of the notice a refusal shows; empty: refused without a word.
  std::string_view notice;

  static constexpr Outcome Done() { return {true, {}}; }
  static constexpr Outcome Refused(std::string_view noticeKey = {}) { return {false, noticeKey}; }
  constexpr explicit operator bool() const { return done; }
};

}  // namespace bw::rules
