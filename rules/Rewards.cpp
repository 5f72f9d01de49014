/*
 * Keeps one running sum per currency in a vector searched from the front, which preserves the
 * order of first gain without a separate index.
 */
#include "rules/Rewards.h"

#include <stdexcept>

namespace bw::rules {

void Rewards::Add(MoneyType type, const BigDouble& amount) {
  for (auto& [t, sum] : entries_) {
    if (t == type) {
      sum += amount;
      return;
    }
  }
  entries_.emplace_back(type, amount);
}

const Farcount::BigDouble* Rewards::Find(MoneyType type) const {
  for (const auto& [t, sum] : entries_) {
    // The pointer leads into the vector, so a later Add of a new currency may invalidate it.
    if (t == type) return &sum;
  }
  return nullptr;
}

const Farcount::BigDouble& Rewards::at(MoneyType type) const {
  if (const BigDouble* v = Find(type)) return *v;
  throw std::out_of_range("Rewards::at: nothing of that currency was paid");
}

}  // namespace bw::rules
