#pragma once
// The game data of the source tree's asset folder, loaded once for all the tests of a program.
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataBase.h"

namespace bw::test {

inline const GameDataBase& Data() {
  static const GameDataBase* data = [] {
    auto* d = new GameDataBase();
    std::string error;
    EXPECT_TRUE(d->LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
    return d;
  }();
  return *data;
}

}  // namespace bw::test
