#pragma once
// Reading big numbers from text typed by a person (tools, debug consoles).
#include <optional>
#include <string>
#include <string_view>

#include "core/BigDouble.h"

namespace Farcount {

/// Parses a decimal number in C syntax ("1234.5678", "-3e-7", "1.5e2106", "nan", "inf") or a
/// raw "MANTISSA,EXPONENT" pair, stored as given without normalising ("12.5,3").
/// Numbers a double can hold become the BigDouble of that double, as `BigDouble x = 1234.5678;`
/// would; larger and smaller ones are read digit by digit and never pass through a double.
/// On failure returns nullopt and, when `error` is given, a one-line reason.
std::optional<BigDouble> ParseBigDouble(std::string_view text, std::string* error = nullptr);

}  // namespace Farcount
