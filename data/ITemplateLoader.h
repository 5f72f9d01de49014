#pragma once
// What the game data needs from the packaged resources: object templates by path. The engine's
// template library serves them; it keeps every template it returns alive, so the game data
// caches plain references.
#include "engine/templates/ObjectTemplate.h"

namespace bw {

using engine::ITemplateLoader;
using engine::ObjectTemplate;

}  // namespace bw
