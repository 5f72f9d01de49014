/*
 * Lays out contact sheet pages by hand: each page function puts figures, fills and labels at fixed
 * spots of a 1280x720 canvas, back to front, so later drawing covers earlier. ArtSheetPages pairs
 * these functions with names and runs none of them; a page is drawn when its draw is called,
 * through a captured pointer to the library, which must therefore outlive the list. Figures are
 * fetched through Find, and a missing one leaves a gap instead of stopping the page.
 */
#include "tools/ArtSheetPages.h"

#include <algorithm>
#include <utility>

#include "art/ArtFeedback.h"
#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"
#include "tools/ArtSheetFormPages.h"
#include "tools/ItemSheetPages.h"

namespace bw {

using engine::Color;
using engine::RectF;
using engine::Vec2;

namespace {

// The six areas and the realms of the battle systems drawn like them.
const char* const Areas[] = {"Forest", "Mine", "Desert",          "Ruins",
                             "Swamp",  "Snow", "DevildomInvasion"};
const char* const Map_Layers_Back[] = {"Sky", "Far", "Ground", "Props"};
const Color Ink = Color::Rgb8(0xf4, 0xf1, 0xe8);
const Color Panel = Color::Rgb8(0x14, 0x1a, 0x2e, 0xd9);
constexpr float Ppu = 100.0f;            // the battle's canvas units per world unit
constexpr Vec2 Canvas_Centre{640, 360};  // world (0, 0) with the battle camera

using FigurePtr = std::shared_ptr<const ArtFigure>;

// Asks Has before Get, so an unknown key comes back as null. Every caller tests the pointer and
// leaves that drawing out.
FigurePtr Find(ArtLibrary& lib, const std::string& key) {
  return lib.Has(key) ? lib.Get(key) : nullptr;
}

/// The rectangle every frame of the figure covers.
RectF AllFramesBounds(const ArtFigure& f) {
  // Starts from frame 0 and widens. A later frame with no width is passed over, or its x and y
  // could stretch the union although it shows nothing.
  RectF u = f.Bounds(0);
  for (int i = 1; i < f.FrameCount(); ++i) {
    RectF b = f.Bounds(i);
    if (b.w <= 0) continue;
    // x and y are the low corner. With u = {0, 0, 1, 1} and b = {-1, 0.5, 1, 1}, l is -1 and bo is
    // 0, the far edges are 1 and 1.5, and u becomes {-1, 0, 2, 1.5}.
    const float l = std::min(u.x, b.x), bo = std::min(u.y, b.y);
    u = {l, bo, std::max(u.x + u.w, b.x + b.w) - l, std::max(u.y + u.h, b.y + b.h) - bo};
  }
  return u;
}

// The largest scale that keeps the bounds within 86% of the cell's width and 80% of its height,
// capped at maxPpu. Bounds of 1 x 1 in a 150 x 70 cell allow 129 and 56, so 56 is taken. Empty
// bounds give maxPpu, which avoids dividing by zero.
float FitPpu(const RectF& bounds, const RectF& cell, float maxPpu) {
  if (bounds.w <= 0 || bounds.h <= 0) return maxPpu;
  return std::min({maxPpu, cell.w * 0.86f / bounds.w, cell.h * 0.8f / bounds.h});
}

/// Draws the figure's frame centred in the cell at `ppu` (bounds from all its frames).
void Centred(ArtCanvas& c, const ArtFigure& f, int frame, const RectF& cell, float ppu,
             const RectF& bounds) {
  const Vec2 mid{bounds.x + bounds.w * 0.5f, bounds.y + bounds.h * 0.5f};
  // Figures measure y upwards and the canvas downwards, so mid.x is subtracted but mid.y added.
  // For a cell {0, 0, 150, 70}, ppu 50 and a middle of {0, 0.5} the origin is {75, 60}, and the
  // figure's middle lies 25 above it, at y 35. Shared bounds give all frames the same origin in
  // their cells, so movement between frames stays visible.
  const Vec2 origin{cell.x + cell.w * 0.5f - mid.x * ppu, cell.y + cell.h * 0.5f + mid.y * ppu};
  c.Figure(f, frame, origin, ppu);
}

// Draws one map with world (0, 0) at `origin`, skipping layers the library lacks. `between` runs
// after Props and before Front, so its figures stand before the scenery and behind the front
// layer.
void DrawMap(ArtCanvas& c, ArtLibrary& lib, const std::string& area, int map, Vec2 origin,
             float ppu, const std::function<void()>& between = {}) {
  const std::string base = "Map/" + area + "/" + std::to_string(map) + "/";
  for (const char* layer : Map_Layers_Back) {
    if (FigurePtr f = Find(lib, base + layer)) c.Figure(*f, 0, origin, ppu);
  }
  if (between) between();
  if (FigurePtr f = Find(lib, base + "Front")) c.Figure(*f, 0, origin, ppu);
}

void Title(ArtCanvas& c, const std::string& text) {
  c.Fill({24, 12, 760, 34}, Panel, 10);
  c.Label(text, {24, 12, 760, 34}, 20, Ink);
}

void AreaPage(ArtCanvas& c, ArtLibrary& lib, const std::string& area) {
  const float groundY = Canvas_Centre.y + 2.0f * Ppu;  // world y -2
  DrawMap(c, lib, area, 1, Canvas_Centre, Ppu, [&] {
    for (int k = 1; k <= 6; ++k) {
      FigurePtr f = Find(lib, "Enemy/" + area + "/" + std::to_string(k));
      if (!f) continue;
      const float x = 110.0f + float(k - 1) * 135.0f;
      c.Figure(*f, 0, {x, groundY}, Ppu);
      c.Label(std::to_string(k), {x - 20, groundY + 14, 40, 24}, 20, Ink);
    }
    for (int b = 1; b <= 3; ++b) {
      FigurePtr f = Find(lib, "Boss/" + area + "/" + std::to_string(b));
      if (!f) continue;
      // Bosses are drawn at x + 120, so at 300, 700 and 1100; the label box, 120 wide from x + 60,
      // is centred on the same point.
      const float x = 180.0f + float(b - 1) * 400.0f;
      c.Figure(*f, 0, {x + 120.0f, 330.0f}, Ppu);
      c.Label("Boss " + std::to_string(b), {x + 60, 336, 120, 24}, 20, Ink);
    }
  });
  Title(c, area + ": enemies 1-6 on map 1, bosses 1-3 above");
}

// One row for each enemy, one column for each frame. The headings are written once for all rows,
// so the page expects frames 0-10 of each enemy in the order of `names`.
void FramesPage(ArtCanvas& c, ArtLibrary& lib, const std::string& area) {
  c.Fill({0, 0, 1280, 720}, lib.PaletteColor(area, "sky"));
  static const int frames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  static const char* const names[] = {"idle1", "idle2", "walk1", "walk2", "walk3", "walk4",
                                      "hurt1", "hurt2", "dead1", "dead2", "dead3"};
  const float cw = 1280.0f / 11.0f, ch = 108.0f;
  for (int i = 0; i < 11; ++i)
    c.Label(names[i], {float(i) * cw, 2, cw, 22}, 18, lib.PaletteColor(area, "outline"));
  for (int k = 1; k <= 6; ++k) {
    FigurePtr f = Find(lib, "Enemy/" + area + "/" + std::to_string(k));
    if (!f) continue;
    // Row 1 runs from y 30 to 138; its ground line covers 124 to 126 and the figures' origin is at
    // 125, in the middle of the line.
    const float rowTop = 30.0f + float(k - 1) * ch;
    c.Fill({0, rowTop + ch - 14, 1280, 2}, lib.PaletteColor(area, "groundShade"));
    for (int i = 0; i < 11; ++i)
      c.Figure(*f, frames[i], {float(i) * cw + cw * 0.5f, rowTop + ch - 13}, 80.0f);
  }
}

void MapsPage(ArtCanvas& c, ArtLibrary& lib, const std::string& area) {
  // A cell is a third of the canvas each way, so a map drawn at a third of Ppu shows in it just
  // what the full canvas would show at Ppu.
  const float w = 1280.0f / 3.0f, h = 240.0f;
  for (int m = 1; m <= 6; ++m) {
    const RectF cell{float((m - 1) % 3) * w, float((m - 1) / 3) * h, w, h};
    // Keeps layers larger than the cell out of its neighbours. It has to be lifted again after
    // each map, or the panel below the cells would be cut away.
    c.Clip(cell);
    DrawMap(c, lib, area, m, cell.Center(), Ppu / 3.0f);
    c.Clip(std::nullopt);
    c.Fill({cell.x + 8, cell.y + 8, 40, 26}, Panel, 6);
    c.Label(std::to_string(m), {cell.x + 8, cell.y + 8, 40, 26}, 20, Ink);
  }
  c.Fill({0, 480, 1280, 240}, Panel);
  for (int r = 1; r <= 5; ++r) {
    const std::string name = area + std::to_string(r);
    const RectF box{40.0f + float(r - 1) * 130.0f, 510, 96, 96};
    auto icon = PaintArtIcon(name, 96, lib);
    if (!icon) continue;  // a realm without resources of its own
    c.Picture(*icon, box);
    c.Label(name, {box.x - 17, 612, 130, 24}, 18, Ink);
  }
  for (int m = 1; m <= 4; ++m) {
    const std::string name = "Money" + std::to_string(m);
    const RectF box{720.0f + float(m - 1) * 130.0f, 510, 96, 96};
    // Unlike the resources above, the name is written even when no icon comes back, so the gap
    // stays labelled.
    if (auto icon = PaintArtIcon(name, 96, lib)) c.Picture(*icon, box);
    c.Label(name, {box.x - 17, 612, 130, 24}, 18, Ink);
  }
  c.Label(area +
              ": maps 1-6 (sky, far, ground, props, front); resource and money icons painted to "
              "bitmaps",
          {0, 660, 1280, 30}, 18, Ink);
}

void HeroPage(ArtCanvas& c, ArtLibrary& lib) {
  DrawMap(c, lib, "Forest", 1, Canvas_Centre, Ppu);
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x10, 0x14, 0x20, 0x90));
  FigurePtr hero = Find(lib, "Hero");
  if (!hero) return;
  static const char* const names[] = {"idle1", "idle2",  "walk1",  "walk2", "walk3", "walk4",
                                      "hurt1", "hurt2",  "dead1",  "dead2", "dead3", "cast1",
                                      "cast2", "slash1", "slash2", "raise"};
  const float cw = 160.0f;
  // Eight frames to a row: frame 9 stands in column 1 of the second row, at x 240 and y 500.
  for (int i = 0; i < 16; ++i) {
    const float x = float(i % 8) * cw + cw * 0.5f, base = i < 8 ? 250.0f : 500.0f;
    c.Figure(*hero, i, {x, base}, 130.0f);
    c.Label(names[i], {x - 70, base + 8, 140, 24}, 18, Ink);
  }
  const int noWeapon[] = {0, 12, 14};
  for (int i = 0; i < 3; ++i) {
    const float x = 140.0f + float(i) * 160.0f;
    c.Figure(*hero, noWeapon[i], {x, 690}, 80.0f, false);
  }
  c.Label("hideWeapon", {40, 690, 200, 24}, 18, Ink);
  // The hero at battle size beside a forest slime, for scale.
  if (FigurePtr slime = Find(lib, "Enemy/Forest/1")) c.Figure(*slime, 0, {1100, 690}, Ppu);
  c.Figure(*hero, 12, {900, 690}, Ppu);
  Title(c, "Hero: frames 0-15 (staff and sword), battle size at the right");
}

void MagicPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x2a, 0x33, 0x48));
  const float rowH = 70.0f, labelW = 80.0f, cw = (1280.0f - labelW) / 8.0f;
  for (int m = 1; m <= 10; ++m) {
    const float top = 20.0f + float(m - 1) * rowH;
    c.Label(std::to_string(m), {0, top, labelW, rowH}, 24, Ink);
    FigurePtr normal = Find(lib, "Magic/" + std::to_string(m));
    FigurePtr awake = Find(lib, "Magic/" + std::to_string(m) + "/Awakened");
    if (!normal) continue;
    RectF nb = AllFramesBounds(*normal), ab = awake ? AllFramesBounds(*awake) : nb;
    const RectF cell{0, 0, cw, rowH};
    // Both kinds share the smaller of the two fits, so an awakened figure larger than the normal
    // one also looks larger, and neither outgrows its cell. With no awakened figure ab equals nb
    // and changes nothing.
    const float ppu = std::min(FitPpu(nb, cell, 90.0f), FitPpu(ab, cell, 90.0f));
    // Each kind has four columns, 150 wide. A figure with fewer frames leaves its last columns
    // empty; one with more shows its first four.
    for (int i = 0; i < 4 && i < normal->FrameCount(); ++i) {
      Centred(c, *normal, i, {labelW + float(i) * cw, top, cw, rowH}, ppu, nb);
    }
    if (!awake) continue;
    for (int i = 0; i < 4 && i < awake->FrameCount(); ++i) {
      Centred(c, *awake, i, {labelW + float(4 + i) * cw, top, cw, rowH}, ppu, ab);
    }
  }
  c.Fill({labelW + 4 * cw - 1, 20, 2, 700}, Ink.WithAlpha(0.4f));
  Title(c, "Magic 1-10: frames, normal | awakened");
}

void FeedbackPage(ArtCanvas& c, ArtLibrary& lib) {
  DrawMap(c, lib, "Ruins", 2, Canvas_Centre, Ppu);
  // Damage numbers as the battle shows them.
  const DamageNumberKind kinds[] = {DamageNumberKind::Normal, DamageNumberKind::Critical,
                                    DamageNumberKind::SuperCritical};
  for (int i = 0; i < 3; ++i) {
    const DamageNumberStyle s = GetDamageNumberStyle(kinds[i]);
    const float x = 200.0f + float(i) * 220.0f;
    // The shadow goes first, 3 right and 3 down, so the coloured number covers it. Both have the
    // popped size; the number below them has the resting size.
    c.Label("12.345b", {x - 100 + 3, 143, 200, 60}, s.size * s.popScale,
            Color::Black().WithAlpha(0.6f));
    c.Label("12.345b", {x - 100, 140, 200, 60}, s.size * s.popScale, s.color);
    c.Label("12.345b", {x - 100, 200, 200, 40}, s.size, s.color);
  }
  c.Label("pop / rest", {800, 160, 200, 40}, 20, Ink);
  // Hit-point bars at several fills, under an enemy's feet.
  FigurePtr back = Find(lib, "UI/HpBar"), fill = Find(lib, "UI/HpBarFill");
  if (back && fill) {
    const float fills[] = {1.0f, 0.6f, 0.25f};
    for (int i = 0; i < 3; ++i) {
      const float x = 200.0f + float(i) * 220.0f;
      if (FigurePtr e = Find(lib, "Enemy/Ruins/" + std::to_string(i + 1)))
        c.Figure(*e, 0, {x, 560}, Ppu);
      c.Figure(*back, 0, {x, 575}, Ppu);
      // The library's figure is const, so the fill is shortened on a copy. Scaling offset and size
      // together shrinks the whole figure towards its origin: at 0.25 a part at 0.4 with size 0.2
      // goes to 0.1 and 0.05.
      ArtFigure part = *fill;
      for (ArtPart& p : part.parts) {
        p.part.offset.x *= fills[i];
        p.part.size.x *= fills[i];
      }
      // The origin stays 30 canvas units left of the bar's own for each fill, so that point holds
      // still while the fill shortens.
      c.Figure(part, 0, {x - 0.3f * Ppu, 575}, Ppu);
    }
  }
  const char* const effects[] = {"Effect/LevelUp", "Effect/ManaPotion", "Effect/Rift",
                                 "Magic/4_2",      "Magic/8_2",         "Magic/10_2"};
  for (int e = 0; e < 6; ++e) {
    FigurePtr f = Find(lib, effects[e]);
    if (!f) continue;
    // One scale for each effect, from the bounds of all its frames, so an effect that grows is
    // seen to grow.
    const RectF b = AllFramesBounds(*f);
    for (int i = 0; i < 3 && i < f->FrameCount(); ++i) {
      const RectF cell{860.0f + float(i) * 130.0f, 250.0f + float(e) * 75.0f, 130, 75};
      Centred(c, *f, i, cell, FitPpu(b, cell, 80.0f), b);
    }
    c.Label(effects[e], {860, 250.0f + float(e) * 75.0f, 390, 20}, 18, Ink);
  }
  Title(c, "Damage numbers, hit-point bars, effects");
}

void ServantsPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, lib.PaletteColor("Forest", "sky"));
  // Servants 1-42, one family a row, on a ground line.
  const float cw = 1280.0f / 14.0f;
  for (int n = 1; n <= 42; ++n) {
    FigurePtr f = Find(lib, "Servant/" + std::to_string(n));
    if (!f) continue;
    // Fourteen to a row: servant 15 gets row 1, column 0, with its ground at y 290.
    const int row = (n - 1) / 14, col = (n - 1) % 14;
    const float x = cw * (float(col) + 0.5f), ground = 160.0f + float(row) * 130.0f;
    if (col == 0) c.Fill({0, ground, 1280, 2}, lib.PaletteColor("Forest", "groundShade"));
    c.Figure(*f, 0, {x, ground}, 70.0f);
    c.Label(std::to_string(n), {x - 20, ground + 4, 40, 22}, 18,
            lib.PaletteColor("Forest", "outline"));
  }
  // The frames the battle plays: idle, walk, the orb held (cast1) and thrown (cast2), and the
  // bullet.
  static const int frames[] = {0, 1, 2, 3, 4, 5, 11, 12};
  // names[i] labels frames[i], so the two lists must change together. Frames 6-10 are left out, so
  // column 6 shows frame 11.
  static const char* const names[] = {"idle1", "idle2", "walk1", "walk2",
                                      "walk3", "walk4", "cast1", "cast2"};
  const float fw = 1100.0f / 8.0f;
  for (int i = 0; i < 8; ++i)
    c.Label(names[i], {float(i) * fw, 448, fw, 22}, 18, lib.PaletteColor("Forest", "outline"));
  for (int r = 0; r < 3; ++r) {
    // Gives servants 1, 22 and 29: the first of row 0, the eighth of row 1 and the first of row 2
    // in the grid above.
    FigurePtr f = Find(lib, "Servant/" + std::to_string(1 + 14 * r + 7 * (r % 2)));
    if (!f) continue;
    const float ground = 540.0f + float(r) * 80.0f;
    for (int i = 0; i < 8; ++i) c.Figure(*f, frames[i], {float(i) * fw + fw * 0.5f, ground}, 60.0f);
  }
  if (FigurePtr b = Find(lib, "Effect/ManaBullet")) c.Figure(*b, 0, {1190, 560}, 100.0f);
  c.Label("bullet", {1130, 600, 120, 22}, 18, lib.PaletteColor("Forest", "outline"));
  Title(c, "Servants 1-42 (wisp, owl, dragonling) and their battle frames");
}

void GuildPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, lib.PaletteColor("Garden", "skyLow"));
  // Fellows and animals 1-8 on ground lines, then both idle frames of a few.
  static const char* const fellows[] = {"merchant", "scholar",   "ranger",  "miner",
                                        "guide",    "archivist", "boatman", "hunter"};
  static const char* const animals[] = {"owl",   "fox",  "badger",    "raven",
                                        "camel", "toad", "snow hare", "great bear"};
  const float cw = 1280.0f / 8.0f;
  for (int row = 0; row < 2; ++row) {
    const float ground = 250.0f + float(row) * 200.0f;
    c.Fill({0, ground, 1280, 3}, lib.PaletteColor("Garden", "groundShade"));
    for (int n = 1; n <= 8; ++n) {
      // Names are picked by n - 1, so both lists above must follow the library's numbering of
      // fellows and animals.
      const std::string key = (row == 0 ? "Fellow/" : "Animal/") + std::to_string(n);
      FigurePtr f = Find(lib, key);
      if (!f) continue;
      const float x = cw * (float(n - 1) + 0.5f);
      c.Figure(*f, 0, {x, ground}, 150.0f);
      c.Label(std::to_string(n) + " " + (row == 0 ? fellows[n - 1] : animals[n - 1]),
              {x - cw * 0.5f, ground + 6, cw, 22}, 18, Ink);
    }
  }
  static const char* const idles[] = {"Fellow/1", "Fellow/4", "Fellow/8", "Animal/2",
                                      "Animal/5", "Animal/6", "Animal/8"};
  const float iw = 1280.0f / 7.0f;
  for (int i = 0; i < 7; ++i) {
    FigurePtr f = Find(lib, idles[i]);
    if (!f) continue;
    for (int frame = 0; frame < 2; ++frame)
      c.Figure(*f, frame, {iw * float(i) + iw * (0.3f + 0.4f * float(frame)), 660}, 90.0f);
    c.Label(std::string(idles[i]) + " idle1/2", {iw * float(i), 668, iw, 22}, 18, Ink);
  }
  Title(c, "Guild fellows and animals 1-8 (home garden) and their idle frames");
}

}  // namespace

// The list's order is the order of drawing. A page's name is also its file name and what --page is
// compared with, so two pages of one name would write to the same PNG.
std::vector<ArtSheetPage> ArtSheetPages(ArtLibrary& library) {
  ArtLibrary* lib = &library;
  std::vector<ArtSheetPage> pages;
  pages.push_back({"hero", [lib](ArtCanvas& c) { HeroPage(c, *lib); }});
  for (const char* area : Areas) {
    // The lambdas copy this string, because the loop's own is gone by the time they run.
    const std::string a = area;
    pages.push_back({"area-" + a, [lib, a](ArtCanvas& c) { AreaPage(c, *lib, a); }});
    pages.push_back({"frames-" + a, [lib, a](ArtCanvas& c) { FramesPage(c, *lib, a); }});
    pages.push_back({"maps-" + a, [lib, a](ArtCanvas& c) { MapsPage(c, *lib, a); }});
  }
  pages.push_back({"servants", [lib](ArtCanvas& c) { ServantsPage(c, *lib); }});
  pages.push_back({"guild", [lib](ArtCanvas& c) { GuildPage(c, *lib); }});
  pages.push_back({"magic", [lib](ArtCanvas& c) { MagicPage(c, *lib); }});
  pages.push_back({"feedback", [lib](ArtCanvas& c) { FeedbackPage(c, *lib); }});
  for (ArtSheetPage& page : ArtSheetFormPages(library)) pages.push_back(std::move(page));
  AddItemSheetPages(pages, library);
  return pages;
}

}  // namespace bw
