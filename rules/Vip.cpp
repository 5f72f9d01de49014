/*
 * Exchanges VIP points for levels on two tracks whose state lives in the profile, and formats that
 * state for display. GetVipTrackRow and ClaimVipReward use the same cost and bonus functions, so
 * the reward shown is the one the next claim pays.
 */
#include "rules/Vip.h"

#include <algorithm>

#include "data/FormulaMath.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {

namespace {
using Farcount::BigDouble;
using namespace formula;
constexpr int64_t Vip_Level_Points = 12;

// The power takes a double exponent: the 64-bit one overflows past 3^646.
BigDouble Bonus(double base, double cap, int64_t level) {
  return Cap(Ceil(B(base) * Pow(B(3.0), static_cast<double>(level))), cap);
}
}  // namespace

int64_t CalculateVIPMAXExp(int64_t /*level*/) { return Vip_Level_Points; }

// Levels 0, 1 and 2 pay 10000000, 30000000 and 90000000; from level 3, where the power gives
// 270000000, the cap of 150000000 applies.
BigDouble CalculateVIP1Bonus(int64_t level) { return Bonus(10000000.0, 150000000.0, level); }

BigDouble CalculateVIP2Bonus(int64_t level) { return Bonus(100000.0, 1500000.0, level); }

VipTrackRow GetVipTrackRow(const UserInfoDataBase& profile, int vipIdx) {
  const bool first = vipIdx == 1;
  const int64_t level = first ? profile.vip1Level : profile.vip2Level;
  const int64_t points = first ? profile.vip1Exp : profile.vip2Exp;
  const int64_t need = CalculateVIPMAXExp(level);
  VipTrackRow row;
  row.level = "Lv." + std::to_string(level);
  row.progress = std::to_string(points) + "/" + std::to_string(need);
  row.fill = points <= 0 ? 0.0f
                         : static_cast<float>(std::min(
                               1.0, static_cast<double>(points) / static_cast<double>(need)));
  row.reward = (first ? CalculateVIP1Bonus(level) : CalculateVIP2Bonus(level)).ToDisplayText();
  return row;
}

VipClaim ClaimVipReward(UserInfoDataBase& profile, int vipIdx) {
  if (vipIdx != 1 && vipIdx != 2) return {Outcome::Refused(), MoneyType::Money2, BigDouble(0.0)};
  const bool first = vipIdx == 1;
  int64_t& level = first ? profile.vip1Level : profile.vip2Level;
  int64_t& points = first ? profile.vip1Exp : profile.vip2Exp;
  const MoneyType money = first ? MoneyType::Money2 : MoneyType::Money3;
  const int64_t need = CalculateVIPMAXExp(level);
  if (points < need) {
    return {Outcome::Refused(Vip_Points_Short_Notice), money, BigDouble(0.0)};
  }
  // Taken before the level goes up, because `level` refers to the profile's own field and the
  // claim pays for the old level.
  const BigDouble bonus = first ? CalculateVIP1Bonus(level) : CalculateVIP2Bonus(level);
  // Surplus points remain: 30 points leave 18 after one claim, enough for another.
  points -= need;
  level += 1;
  profile.AddMoney(money, bonus);
  return {Outcome::Done(), money, bonus};
}

}  // namespace bw::rules
