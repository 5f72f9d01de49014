// The one file that knows where the source tree is: the last place the asset folder is looked
// for. Only this object depends on the checkout's path, so every other object is the same in
// any clone (and a compiler cache can share them).
#include "engine/AssetRoot.h"

namespace bw::engine {

std::filesystem::path SourceTreeAssets() { return std::filesystem::path(BW_SOURCE_DIR) / "assets"; }

}  // namespace bw::engine
