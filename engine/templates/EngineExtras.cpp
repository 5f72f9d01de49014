#include "engine/templates/ComponentRegistry.h"

namespace bw::engine {

void RegisterEngineExtras(ComponentRegistry&) {}

}  // namespace bw::engine
