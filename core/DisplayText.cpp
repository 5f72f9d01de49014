#include "core/DisplayText.h"

#include <cmath>

#include "core/BigNumberFormat.h"

namespace Farcount {

std::string DisplayText::ConvertNumber(double doubleValue, bool floor, bool showDecimal2,
                                       bool addPercentChar) {
  double value = doubleValue;
  int g = 0;
  // Zero, negative values, NaN and infinities are formatted unchanged without a suffix.
  if (value > 0 && std::isfinite(value)) {
    const int e = static_cast<int>(std::floor(std::log10(value)));
    if (e >= 3) {
      g = e / 3;
      value *= std::pow(0.001, g);
      value += floor ? -0.005 : 0.005;
    } else {
      // Below 1,000 there is no suffix; that includes values below 0.01, whose group number
      // would be negative.
      if (floor) {
        value = showDecimal2 ? value - 0.005 : std::floor(value);
      } else {
        value = showDecimal2 ? value + 0.005 : std::ceil(value);
      }
    }
  }
  std::string text = BigNumber::FormatDoubleTwoDecimals(value);
  text += unitS[static_cast<size_t>(g)];
  if (addPercentChar) text += '%';
  return text;
}

}  // namespace Farcount
