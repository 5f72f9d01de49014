#pragma once
// The item pages of the art contact sheet: every staff, sword and artifact, their portal kinds,
// the equipment parts, and the hero holding staffs and swords of each tier.
#include <vector>

#include "tools/ArtSheetPages.h"

namespace bw {

/// Appends the pages "items", "items-portal" and "items-equipment".
void AddItemSheetPages(std::vector<ArtSheetPage>& pages, ArtLibrary& library);

}  // namespace bw
