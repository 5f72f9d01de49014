#pragma once
// The registry of saved records together with the one thing only this layer can do: load the
// three records it defines. Everything else (the store, the list, saving, notices) is the
// registry's in core.
#include "core/DataBaseRegistry.h"

namespace bw {

class DataBaseRoot : public DataBaseRegistry {
 public:
  /// Empties the registry, then loads the profile, the battle progress and the version record,
  /// in that order.
  static void LoadUserData();
};

}  // namespace bw
