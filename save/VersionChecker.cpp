#include "save/VersionChecker.h"

namespace bw {

bool VersionChecker::CheckIsUpdatedVersion(const std::string& ver) {
  if (updateVersions.Contains(ver)) return true;
  updateVersions.Add(ver);
  return false;
}

}  // namespace bw
