#pragma once
// Names, listing and parsing of the game's enumerations.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

/// Specialised for every enumeration: `TypeName` and `Declared[]` (declaration order).
template <typename E>
struct EnumTraits;

/// Thrown by ParseEnum for a name that is not a value of the enumeration.
class EnumParseError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <typename E>
constexpr int32_t ToInt(E value) {
  return static_cast<int32_t>(value);
}

/// The value's name ("MagicPower"); a value outside the enumeration gives its number as text.
template <typename E>
std::string EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::Declared) {
    if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(static_cast<int32_t>(value));
}

/// Whether the integer is one of the enumeration's values.
template <typename E>
constexpr bool IsDefined(int32_t value) {
  for (const auto& entry : EnumTraits<E>::Declared) {
    if (static_cast<int32_t>(entry.value) == value) return true;
  }
  return false;
}

/// All values in ascending order of value (not declaration order).
template <typename E>
const std::vector<E>& EnumValues() {
  static const std::vector<E> values = [] {
    std::vector<E> v;
    for (const auto& entry : EnumTraits<E>::Declared) v.push_back(entry.value);
    std::sort(v.begin(), v.end(),
              [](E a, E b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); });
    return v;
  }();
  return values;
}

/// The value of a name, or nothing.
template <typename E>
std::optional<E> TryParseEnum(std::string_view name) {
  for (const auto& entry : EnumTraits<E>::Declared) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

/// The value of a name; throws EnumParseError naming the type for an unknown name.
template <typename E>
E ParseEnum(std::string_view name) {
  if (auto v = TryParseEnum<E>(name)) return *v;
  throw EnumParseError("'" + std::string(name) + "' is not a " +
                       std::string(EnumTraits<E>::TypeName) + " value");
}

}  // namespace bw
