#pragma once
// The hero's full stat sheet from the game data and the loaded records.
#include "battle/BattleServices.h"

namespace bw {

class GameDataBase;

/// Asks the game data for the complete stat sheet of everything the player owns.
class GameDataStatSource : public IStatSource {
 public:
  explicit GameDataStatSource(const GameDataBase& data) : data_(&data) {}
  StatSheet GetAllStats() override;

 private:
  const GameDataBase* data_;
};

}  // namespace bw
