#pragma once
// One hit of a magic on an enemy.
#include <string>

#include "core/BigDouble.h"

namespace bw {

/// One hit: the magic that dealt it, its damage, whether it was critical or super-critical,
/// and the display text of the damage.
struct DamageInfo {
  int idx = 0;
  Farcount::BigDouble damage;
  bool isCri = false;
  bool isSuperCri = false;
  std::string damageText;
};

}  // namespace bw
