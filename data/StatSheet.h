#pragma once
// The stat sheet: every stat of the hero as a big number, keyed by its type.
#include <map>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// Every stat of the hero, built fresh from everything the player owns.
using StatSheet = std::map<StatType, Farcount::BigDouble>;

}  // namespace bw
