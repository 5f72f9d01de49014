#pragma once
// Whether a slot's text is a saved game the game can load back.
#include <optional>
#include <string>

namespace bw::games {

/// Nothing when `text` is the cloud blob of the three saved records, in order; otherwise why not.
std::optional<std::string> CheckSlotData(const std::string& text);

}  // namespace bw::games
