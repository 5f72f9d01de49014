/*
 * Lays out contact-sheet pages that show the form art side by side for viewing. ArtSheetFormPages
 * returns a list of page names with paint callbacks, and nothing is drawn until a callback is
 * given a canvas. A page fills a 1280 by 720 background, places its items on a grid computed from
 * their index, and draws the title bar last. Art that is absent is left out while the rest keeps
 * its place, so a gap points to the missing number.
 */
#include "tools/ArtSheetFormPages.h"

#include <string>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"

namespace bw {

using engine::Color;
using engine::RectF;

namespace {

const Color Ink = Color::Rgb8(0xf4, 0xf1, 0xe8);
const Color Panel = Color::Rgb8(0x14, 0x1a, 0x2e, 0xd9);

// Returns null for a key the library does not have, and callers skip that item. The shared pointer
// keeps the figure alive while it is drawn.
std::shared_ptr<const ArtFigure> Find(ArtLibrary& lib, const std::string& key) {
  return lib.Has(key) ? lib.Get(key) : nullptr;
}

void Title(ArtCanvas& c, const std::string& text) {
  c.Fill({24, 12, 900, 34}, Panel, 10);
  c.Label(text, {24, 12, 900, 34}, 20, Ink);
}

/// Every form of a family standing in rows on the garden's evening sky.
void FormsPage(ArtCanvas& c, ArtLibrary& lib, const std::string& family, int count,
               const std::string& title) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x3a, 0x4a, 0x6a));
  constexpr int Cols = 7;
  const float cw = 1280.0f / Cols;
  for (int n = 1; n <= count; ++n) {
    auto f = Find(lib, family + "/" + std::to_string(n));
    if (!f) continue;
    // Position comes from n, so a skipped form leaves its slot empty. With 7 columns, form 7 ends
    // row 0 and form 8 starts row 1; 35 forms make five rows, the last standing at 180 + 4 * 132 =
    // 708, just inside the page.
    const int row = (n - 1) / Cols, col = (n - 1) % Cols;
    const float x = cw * (float(col) + 0.5f), ground = 180.0f + float(row) * 132.0f;
    // Drawn with the first figure of a row, so the figures are painted over the line.
    if (col == 0) c.Fill({0, ground, 1280, 2}, Color::Rgb8(0x22, 0x2c, 0x40));
    c.Figure(*f, 0, {x - 20, ground}, 88.0f);
    c.Label(std::to_string(n), {x + 40, ground - 26, 40, 22}, 18, Ink);
  }
  Title(c, title);
}

void IconsPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x1c, 0x27, 0x40));
  constexpr int Cols = 14;
  const float cw = 1280.0f / Cols;
  int k = 0;
  for (const char* family : {"Polymorph", "PortalPolymorph"}) {
    // Compared as std::string because == on two char pointers would compare addresses. The counts
    // repeat those given to FormsPage below, so change both together.
    const int count = std::string(family) == "Polymorph" ? 35 : 32;
    for (int n = 1; n <= count; ++n, ++k) {
      const int row = k / Cols, col = k % Cols;
      const RectF box{float(col) * cw + 10, 64.0f + float(row) * 100.0f, 72, 72};
      c.Fill({box.x - 4, box.y - 4, 80, 80}, Color::Rgb8(0x33, 0x3b, 0x47), 12);
      // Without an icon the box and its number are still drawn, which marks the gap.
      if (auto icon = PaintArtIcon(std::string(family) + "_" + std::to_string(n), 72, lib))
        c.Picture(*icon, box);
      c.Label(std::to_string(n), {box.x, box.y + 74, 72, 20}, 18, Ink);
    }
    // Rounds k up to a full row: after 35 forms, (35 + 13) / 14 = 3, so k becomes 42 and the
    // portal forms begin in the fourth row.
    k = ((k + Cols - 1) / Cols) * Cols;  // the portal forms start a new row
  }
  Title(c, "Form icons: forms 1-35 (rows 1-3), portal forms 1-32 (rows 4-6)");
}

void FramesPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x3a, 0x4a, 0x6a));
  // Parallel to names: entry 3 is frame 6, labelled "hurt1". The loops below use the fixed sizes 9
  // and 5, so a longer table also needs new bounds.
  static const int frames[] = {0, 1, 2, 6, 11, 12, 13, 14, 15};
  static const char* const names[] = {"idle1", "idle2",  "walk1",  "hurt1", "cast1",
                                      "cast2", "slash1", "slash2", "raise"};
  static const char* const forms[] = {"Polymorph/9", "Polymorph/17", "Polymorph/20", "Polymorph/35",
                                      "PortalPolymorph/12"};
  // Ten columns of 128: the first holds the form's key and the other nine its frames, hence the i
  // + 1 in the positions.
  const float cw = 1280.0f / 10.0f;
  for (int i = 0; i < 9; ++i) c.Label(names[i], {cw * float(i + 1), 56, cw, 22}, 18, Ink);
  for (int r = 0; r < 5; ++r) {
    auto f = Find(lib, forms[r]);
    if (!f) continue;
    const float ground = 180.0f + float(r) * 122.0f;
    c.Label(forms[r], {4, ground - 40, cw + 20, 22}, 18, Ink);
    for (int i = 0; i < 9; ++i)
      c.Figure(*f, frames[i], {cw * (float(i + 1) + 0.5f), ground}, 80.0f);
  }
  Title(c, "Form frames: a robed tier, the grand magus, creatures and a portal form");
}

}  // namespace

std::vector<ArtSheetPage> ArtSheetFormPages(ArtLibrary& library) {
  // The callbacks keep this pointer, so the library must outlive the returned pages.
  ArtLibrary* lib = &library;
  return {
      {"forms",
       [lib](ArtCanvas& c) {
         FormsPage(c, *lib, "Polymorph", 35,
                   "Forms 1-35: robed tiers 1-19 (apprentice, adept, mage, archmage, grand "
                   "magus), creatures 20-35");
       }},
      {"portal-forms",
       [lib](ArtCanvas& c) {
         FormsPage(c, *lib, "PortalPolymorph", 32,
                   "Portal forms 1-32: robed tiers 1-16, creatures 17-32, with the rift's glow");
       }},
      {"form-icons", [lib](ArtCanvas& c) { IconsPage(c, *lib); }},
      {"form-frames", [lib](ArtCanvas& c) { FramesPage(c, *lib); }},
  };
}

}  // namespace bw
