/*
 * Maps the number of completed missions to the next target, reward amount and currency, using
 * tables for the early missions and linear formulas after them.
 */
#include "data/MissionFormulas.h"

#include <array>

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

namespace {

constexpr std::array<int64_t, 8> First_Rewards = {200, 700, 1200, 2000, 3000, 15000, 50000, 3000};
constexpr std::array<int64_t, 7> First_Targets = {5, 15, 25, 40, 50, 75, 100};

}  // namespace

MoneyType MissionFormulas::GetMissionRewardType(int64_t completeCount) {
  // The switch at 7 matches the reward table, whose last entry drops from 50000 to 3000 because it
  // is paid in Money3.
  return completeCount < 7 ? MoneyType::Money2 : MoneyType::Money3;
}

BigDouble MissionFormulas::CalculateMissionReward(int64_t completeCount) {
  int64_t k = completeCount < 0 ? 0 : completeCount;
  if (k < static_cast<int64_t>(First_Rewards.size())) {
    return B(First_Rewards[static_cast<size_t>(k)]);
  }
  if (k <= 38) return B(Add64(Mul64(50, k), 100));
  return B(Sub64(Mul64(5000, k), 185000));
}

int64_t MissionFormulas::GetMissionCompletePoint(int64_t completeCount) {
  int64_t k = completeCount < 0 ? 0 : completeCount;
  if (k < static_cast<int64_t>(First_Targets.size())) return First_Targets[static_cast<size_t>(k)];
  // Gives 125 at k = 7 and 900 at k = 38; the next formula restarts at 10 for k = 39.
  if (k <= 38) return Sub64(Mul64(25, k), 50);
  return Sub64(Mul64(10, k), 380);
}

}  // namespace bw
