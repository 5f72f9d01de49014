/*
 * Picks the index of the next offer to buy. The strategies share Cheapest, a scan for the smallest
 * affordable share among the offers a filter accepts; greedy and stats-first fall back on it
 * unfiltered, so an empty result means that nothing can be paid.
 */
#include "Strategy.h"

namespace bw::sim {

namespace {

// The affordable offer with the smallest share among those `keep` accepts.
template <typename Keep>
std::optional<size_t> Cheapest(const std::vector<Offer>& offers, Keep keep) {
  std::optional<size_t> best;
  for (size_t i = 0; i < offers.size(); ++i) {
    if (!offers[i].Affordable() || !keep(offers[i])) continue;
    // The strict comparison lets the earlier offer win a tie.
    if (!best || offers[i].Share() < offers[*best].Share()) best = i;
  }
  return best;
}

}  // namespace

std::optional<size_t> GreedyStrategy::Choose(const std::vector<Offer>& offers) const {
  std::optional<size_t> best;
  double bestValue = 0.0;
  for (size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    if (!o.Affordable() || o.gain <= 1.0) continue;
    // A gain of 1.2 for a share of 0.1 is worth 2, while 1.05 for 0.01 is worth 5 and wins. The
    // floor prevents division by zero when the share is 0.
    const double value = (o.gain - 1.0) / std::max(o.Share(), 1e-300);
    if (!best || value > bestValue) best = i, bestValue = value;
  }
  if (best) return best;
  return Cheapest(offers, [](const Offer&) { return true; });
}

std::optional<size_t> CheapestStrategy::Choose(const std::vector<Offer>& offers) const {
  return Cheapest(offers, [](const Offer&) { return true; });
}

std::optional<size_t> StatsFirstStrategy::Choose(const std::vector<Offer>& offers) const {
  if (auto stat = Cheapest(offers, [](const Offer& o) { return o.family == Family::Stat; }))
    return stat;
  // Accepts every family, not just magic.
  return Cheapest(offers, [](const Offer&) { return true; });
}

std::unique_ptr<IStrategy> MakeStrategy(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyStrategy>();
  if (name == "cheapest") return std::make_unique<CheapestStrategy>();
  if (name == "stats-first") return std::make_unique<StatsFirstStrategy>();
  return nullptr;
}

std::string StrategyNames() { return "greedy, cheapest or stats-first"; }

}  // namespace bw::sim
