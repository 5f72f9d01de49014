/*
 * Shows item icons in labelled grids, and on the first page also the hero holding weapons. Family
 * lays out one numbered kind and returns where the next may start, so a page stacks families by
 * passing `top` along, and the order of calls is the order down the page. Icon marks an item
 * without art in red, while EquipmentPage asks the library first and leaves such parts out. The
 * pages added keep a pointer to the library, which must live until they are drawn.
 */
#include "tools/ItemSheetPages.h"

#include <string>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"
#include "art/ArtWeaponLook.h"
#include "core/EnumTraits.h"

namespace bw {

using engine::Color;
using engine::RectF;
using engine::Vec2;

namespace {

const Color Ink = Color::Rgb8(0xf4, 0xf1, 0xe8);
const Color Panel = Color::Rgb8(0x14, 0x1a, 0x2e, 0xd9);
const Color Cell = Color::Rgb8(0x2a, 0x33, 0x48);
constexpr int Icon_Pixels = 96;  // the interface's icon size
constexpr float Label_W = 100.0f;

void Title(ArtCanvas& c, const std::string& text) {
  c.Fill({24, 8, 900, 30}, Panel, 10);
  c.Label(text, {24, 8, 900, 30}, 18, Ink);
}

/// One icon as the screens paint it, in a cell; a red cell when the item has no art.
void Icon(ArtCanvas& c, ArtLibrary& lib, const std::string& name, const RectF& cell) {
  c.Fill(cell, Cell, 6);
  if (auto image = PaintArtIcon(name, Icon_Pixels, lib)) {
    c.Picture(*image, {cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2});
  } else {
    c.Fill(cell, Color::Rgb8(0xc0, 0x30, 0x30), 6);
  }
}

/// Items 1..count of a family, `perRow` to a row from `top`; returns the next row's top.
float Family(ArtCanvas& c, ArtLibrary& lib, UpgradeType type, int count, float top, float size,
             int perRow, float left = Label_W) {
  // The label takes the Label_W units left of `left`, so a smaller `left` would push it off the
  // canvas.
  c.Label(EnumName(type), {left - Label_W, top, Label_W, size}, 16, Ink);
  for (int i = 1; i <= count; ++i) {
    // Items count from 1 and cells from 0: with 25 to a row, item 26 gets column 0, row 1.
    const int col = (i - 1) % perRow, row = (i - 1) / perRow;
    Icon(c, lib, EnumName(type) + "_" + std::to_string(i),
         {left + float(col) * (size + 2), top + float(row) * (size + 2), size, size});
  }
  // Rounds up, so a part-filled row counts: 170 items at 26 to a row make 7 rows. For 50 items of
  // size 42 at 25 to a row, 2 * 44 + 8 = 96 is added.
  return top + float((count + perRow - 1) / perRow) * (size + 2) + 8;
}

void ItemsPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x1c, 0x22, 0x34));
  float top = 46;
  top = Family(c, lib, UpgradeType::Staff, 50, top, 42, 25);
  top = Family(c, lib, UpgradeType::Sword, 50, top, 42, 25);
  // Shares its row with the portal artifacts, which start further right from the same `top`, so
  // its own result is not needed.
  Family(c, lib, UpgradeType::Artifact, 15, top, 40, 15);
  top = Family(c, lib, UpgradeType::PortalArtifact, 10, top, 40, 10, Label_W + 15 * 42 + 110);
  // The hero holding the first item of each tier: staff and sword, then the portal kinds.
  if (!lib.Has("Hero")) return;
  const std::shared_ptr<const ArtFigure> hero = lib.Get("Hero");
  // `count` is the number of staffs. Both numbers must match the counts given to Family, or the
  // tiers would start at the wrong items.
  struct Held {
    UpgradeType staff, sword;
    int count, swords;
  };
  const Held rows[] = {{UpgradeType::Staff, UpgradeType::Sword, 50, 50},
                       {UpgradeType::PortalStaff, UpgradeType::PortalSword, 170, 102}};
  for (int r = 0; r < 2; ++r) {
    // Adding 5 before dividing by 6 rounds up. For 50 staffs and t = 1, (50 + 5) / 6 + 1 = 10:
    // item 10 is in tier 9 * 6 / 50 = 1, and item 9 still in tier 0.
    for (int t = 0; t < 6; ++t) {
      // The first item of tier t (item n of N is in tier (n - 1) * 6 / N).
      const int staff = (t * rows[r].count + 5) / 6 + 1, sword = (t * rows[r].swords + 5) / 6 + 1;
      auto look = ArtWeaponLook::Of(rows[r].staff, staff, rows[r].sword, sword);
      auto shown = ApplyWeaponLook(hero, look, lib);
      const float x = 70.0f + float(r * 6 + t) * 100.0f;
      c.Figure(*shown, 0, {x, top + 150}, 120.0f);
      c.Label(std::to_string(staff) + " / " + std::to_string(sword), {x - 50, top + 154, 100, 20},
              16, Ink);
    }
  }
  c.Label("hero: staff / sword of each tier (portal at the right)", {0, top + 176, 1280, 22}, 16,
          Ink);
  Title(c,
        "Items: staffs, swords, artifacts | portal artifacts; tiers "
        "wood-iron-silver-gold-crystal-void");
}

void PortalPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x1c, 0x22, 0x34));
  float top = 46;
  top = Family(c, lib, UpgradeType::PortalStaff, 170, top, 42, 26);
  Family(c, lib, UpgradeType::PortalSword, 102, top, 42, 26);
  Title(c, "Portal staffs 1-170 and portal swords 1-102 (rift colours, six tiers)");
}

void EquipmentPage(ArtCanvas& c, ArtLibrary& lib) {
  c.Fill({0, 0, 1280, 720}, Color::Rgb8(0x1c, 0x22, 0x34));
  static const char* const areas[] = {"Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"};
  static const char* const parts[] = {"Helmet",   "Torso",  "Cape",     "Leg",  "Feet",
                                      "Gauntlet", "Shield", "Necklace", "Ring", "Weapon"};
  const float size = 50, step = 53;
  int set = 0;
  auto row = [&](const std::string& label, const std::string& prefix) {
    // Eleven sets to a column: the 18 area sets and 3 portal sets fill 0-10 on the left and 11-20
    // on the right, where set 11 starts again at y 46.
    const float left = set < 11 ? 0.0f : 640.0f, top = 46.0f + float(set % 11) * step;
    c.Label(label, {left, top, 100, size}, 15, Ink);
    int shown = 0;
    for (const char* p : parts) {
      const std::string name = prefix + p;
      // The library key has the "Icon/" prefix, but Icon takes the name without it. `shown` grows
      // only for parts that exist, so a row has no gaps.
      if (!lib.Has("Icon/" + name)) continue;
      Icon(c, lib, name, {left + 100 + float(shown++) * step, top, size, size});
    }
    // Counted even when no part was shown, so the sets after it keep their places.
    ++set;
  };
  for (const char* a : areas) {
    for (int level = 1; level <= 3; ++level)
      row(std::string(a) + " " + std::to_string(level),
          "Equipment/" + std::string(a) + std::to_string(level) + "/");
  }
  for (int s = 1; s <= 3; ++s)
    row("Portal " + std::to_string(s), "PortalEquipment/" + std::to_string(s) + "/");
  Title(c, "Equipment parts by area and level, then the portal sets");
}

}  // namespace

void AddItemSheetPages(std::vector<ArtSheetPage>& pages, ArtLibrary& library) {
  ArtLibrary* lib = &library;
  pages.push_back({"items", [lib](ArtCanvas& c) { ItemsPage(c, *lib); }});
  pages.push_back({"items-portal", [lib](ArtCanvas& c) { PortalPage(c, *lib); }});
  pages.push_back({"items-equipment", [lib](ArtCanvas& c) { EquipmentPage(c, *lib); }});
}

}  // namespace bw
