#pragma once
// The art contact sheet's pages of the hero's forms: the 35 forms, the 32 portal forms, their
// icons and the battle frames of a few of them.
#include <vector>

#include "tools/ArtSheetPages.h"

namespace bw {

/// The pages "forms", "portal-forms", "form-icons" and "form-frames".
std::vector<ArtSheetPage> ArtSheetFormPages(ArtLibrary& library);

}  // namespace bw
