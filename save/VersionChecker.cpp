/*
 * Records each new version string and sets the refill flag before the callback, so nested calls do
 * nothing.
 */
#include "save/VersionChecker.h"

namespace bw {

bool VersionChecker::CheckIsUpdatedVersion(const std::string& ver) {
  if (updateVersions.Contains(ver)) return true;
  updateVersions.Add(ver);
  return false;
}

void VersionChecker::AllKeyReset(const std::function<void()>& refillAll) {
  if (reseted) return;
  reseted = true;
  if (refillAll) refillAll();
}

}  // namespace bw
