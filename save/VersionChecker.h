#pragma once
// The record of which save-upgrade steps a profile has received.
#include <functional>
#include <string>
#include <string_view>

#include "core/Dictionary.h"
#include "core/List.h"
#include "core/Singletons.h"

namespace bw {

/// The saved version record (store key "VersionChecker"): the upgrade steps already applied.
class VersionChecker : public UserDataBase<VersionChecker> {
 public:
  static constexpr std::string_view Type_Name = "VersionChecker";

  List<std::string> updateVersions;  // version strings of the applied steps, in order
  bool reseted = false;              // the all-keys refill already ran during this start

  /// True when `ver` was applied before; otherwise records it as applied and returns false.
  bool CheckIsUpdatedVersion(const std::string& ver);
  /// Runs `refillAll` unless it already ran since `reseted` was last cleared; sets the flag.
  void AllKeyReset(const std::function<void()>& refillAll);

  friend bool operator==(const VersionChecker&, const VersionChecker&) = default;
};

}  // namespace bw
