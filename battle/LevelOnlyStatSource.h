#pragma once
// A stand-in stat sheet made from the hero's level alone (plus fixed extras from the battle
// scene values), used where the full stat sheet of everything owned is not available.
#include <map>
#include <string>

#include "battle/BattleServices.h"

namespace bw {

/// Stats from the level formulas: magic power, mana, critical chance and power, the base
/// super-critical values and the listed extras.
class LevelOnlyStatSource : public IStatSource {
 public:
  explicit LevelOnlyStatSource(std::map<std::string, double> extras = {})
      : extras_(std::move(extras)) {}
  StatSheet GetAllStats() override;

 private:
  std::map<std::string, double> extras_;
};

}  // namespace bw
