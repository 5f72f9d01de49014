#pragma once
// The currencies a battle or an instant clear paid, in the order they were first gained.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw::rules {

/// Money paid per currency. Enumerates in the order of first gain, so a result screen lists
/// what dropped first at the top; a later gain of the same currency adds to its entry.
class Rewards {
 public:
  using BigDouble = Farcount::BigDouble;
  using Entry = std::pair<MoneyType, BigDouble>;
  using const_iterator = std::vector<Entry>::const_iterator;

  Rewards() = default;
  /// Entries in the given order; a repeated currency adds to its first entry.
  Rewards(std::initializer_list<Entry> entries) {
    for (const auto& [type, amount] : entries) Add(type, amount);
  }

  /// Adds to the currency's entry, appending a new entry at the end for a first gain.
  void Add(MoneyType type, const BigDouble& amount);
  /// The entry of a currency; null when nothing of it was paid.
  const BigDouble* Find(MoneyType type) const;
  /// The entry of a currency; throws std::out_of_range when there is none.
  const BigDouble& at(MoneyType type) const;
  size_t count(MoneyType type) const { return Find(type) != nullptr ? 1 : 0; }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  /// The same currencies with the same amounts in the same order.
  friend bool operator==(const Rewards&, const Rewards&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace bw::rules
