/*
 * Registers plain functions as catalog entries that can be called with text. MakeEntry derives the
 * argument kinds from the signature and stores a closure. When run, the closure checks the
 * argument count, and Call parses each text through the Arg specialization of its parameter type,
 * calls the function and hands the result to the matching Wrap overload. A parameter type without
 * an Arg specialization does not compile, because the primary template is only declared.
 */
#pragma once
// Turns a formula function into a catalog entry: argument kinds, text parsing and the call
// are all derived from the function's signature, so registering a formula is one line.
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/EnumTraits.h"
#include "data/FormulaCatalog.h"

namespace bw::formula_invoker {

/// How one parameter type is named and parsed.
template <typename T, typename Enable = void>
struct Arg;

template <>
struct Arg<int32_t> {
  static std::string Kind() { return "int32"; }
  static int32_t Parse(const std::string& text) {
    // The limits passed here keep the parsed value inside 32 bits, so the narrowing cast cannot
    // change it.
    return static_cast<int32_t>(ParseIntegerArgument(text, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
};

template <>
struct Arg<int64_t> {
  static std::string Kind() { return "int64"; }
  static int64_t Parse(const std::string& text) {
    return ParseIntegerArgument(text, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max());
  }
};

template <>
struct Arg<Farcount::BigDouble> {
  static std::string Kind() { return "number"; }
  static Farcount::BigDouble Parse(const std::string& text) { return ParseBigArgument(text); }
};

/// An enumeration argument: a value name or the number of a defined value.
template <typename E>
struct Arg<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Kind() { return std::string(EnumTraits<E>::TypeName); }
  static E Parse(const std::string& text) {
    // Names are tried before numbers. The digit test keeps a plain word away from the integer
    // parser, so a misspelled name ends in the "is not a ... value" message below.
    if (auto value = TryParseEnum<E>(text)) return *value;
    bool numeric = !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    if (numeric) {
      auto n = static_cast<int32_t>(ParseIntegerArgument(text, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
      // An in-range number still has to belong to a defined value; otherwise the cast would
      // produce an enum without a name.
      if (IsDefined<E>(n)) return static_cast<E>(n);
    }
    throw FormulaArgumentError("'" + text + "' is not a " + Kind() + " value");
  }
};

inline FormulaResult Wrap(const Farcount::BigDouble& v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Big;
  r.big = v;
  return r;
}
inline FormulaResult Wrap(int32_t v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Integer;
  r.integer = v;
  return r;
}
inline FormulaResult Wrap(int64_t v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Integer;
  r.integer = v;
  return r;
}
inline FormulaResult Wrap(float v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Real;
  r.real = static_cast<double>(v);
  r.singlePrecision = true;
  return r;
}
inline FormulaResult Wrap(bool v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Boolean;
  r.boolean = v;
  return r;
}
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
FormulaResult Wrap(E v) {
  FormulaResult r;
  r.kind = FormulaResult::Kind::Name;
  r.name = EnumName(v);
  return r;
}

// Rethrows a parse fault with the position counted from 1: a bad int64 text at index 1 is reported
// as "argument 2 (int64): ...". It indexes args unchecked, so the count must have been verified
// first.
template <typename T>
T ParseAt(const std::vector<std::string>& args, std::size_t index) {
  try {
    return Arg<T>::Parse(args[index]);
  } catch (const FormulaArgumentError& e) {
    throw FormulaArgumentError("argument " + std::to_string(index + 1) + " (" + Arg<T>::Kind() +
                               "): " + e.what());
  }
}

// The tuple is default-constructed and then assigned, so parameter types need both abilities.
// decay_t drops const and references, so a const reference parameter gets a stored value that
// lives until the call returns.
template <typename R, typename... A, std::size_t... I>
FormulaResult Call(R (*fn)(A...), const std::vector<std::string>& args,
                   std::index_sequence<I...> /*indices*/) {
  // Arguments are parsed left to right so the first bad one is the one reported.
  std::tuple<std::decay_t<A>...> parsed;
  ((std::get<I>(parsed) = ParseAt<std::decay_t<A>>(args, I)), ...);
  return Wrap(fn(std::get<I>(parsed)...));
}

/// The catalog entry of a formula function.
template <typename R, typename... A>
FormulaEntry MakeEntry(std::string name, R (*fn)(A...)) {
  FormulaEntry entry;
  entry.name = name;
  entry.argumentKinds = {Arg<std::decay_t<A>>::Kind()...};
  entry.invoke = [fn, name](const std::vector<std::string>& args) {
    // Must come before Call, since ParseAt reads args[index] without a bounds check.
    if (args.size() != sizeof...(A)) {
      throw FormulaArgumentError(name + " takes " + std::to_string(sizeof...(A)) +
                                 " argument(s), got " + std::to_string(args.size()));
    }
    return Call(fn, args, std::index_sequence_for<A...>{});
  };
  return entry;
}

}  // namespace bw::formula_invoker
