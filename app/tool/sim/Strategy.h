#pragma once
// How the simulated player spends: given the offers, which one to buy next (or none).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Offers.h"

namespace bw::sim {

/// A spending strategy; `Choose` sees every offer and names an affordable one, or none to stop.
class IStrategy {
 public:
  virtual ~IStrategy() = default;
  virtual std::string Name() const = 0;
  virtual std::optional<size_t> Choose(const std::vector<Offer>& offers) const = 0;
};

/// The affordable offer with the largest relative damage gain per share of its currency's
/// balance spent ((gain - 1) / share); when no offer raises the damage, the cheapest one.
class GreedyStrategy : public IStrategy {
 public:
  std::string Name() const override { return "greedy"; }
  std::optional<size_t> Choose(const std::vector<Offer>& offers) const override;
};

/// The affordable offer taking the smallest share of its currency's balance.
class CheapestStrategy : public IStrategy {
 public:
  std::string Name() const override { return "cheapest"; }
  std::optional<size_t> Choose(const std::vector<Offer>& offers) const override;
};

/// The cheapest affordable stat upgrade; a magic upgrade only when no stat upgrade is.
class StatsFirstStrategy : public IStrategy {
 public:
  std::string Name() const override { return "stats-first"; }
  std::optional<size_t> Choose(const std::vector<Offer>& offers) const override;
};

/// The strategy of a name, or null for an unknown name.
std::unique_ptr<IStrategy> MakeStrategy(const std::string& name);
/// The names MakeStrategy knows, for messages.
std::string StrategyNames();

}  // namespace bw::sim
