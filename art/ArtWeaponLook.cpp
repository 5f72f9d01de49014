/*
 * Builds a new figure in which item art takes the place of the staff or sword parts. A look holds
 * one art key per weapon kind, and ApplyWeaponLook runs WithWeapon for each key it can load,
 * feeding the result of the staff step into the sword step. The base figure is shared and const,
 * so changes go into copies.
 */
#include "art/ArtWeaponLook.h"

#include <cmath>
#include <numbers>

#include "art/ArtLibrary.h"
#include "core/EnumTraits.h"

namespace bw {

using engine::Vec2;

std::string ItemArtKey(UpgradeType type, int idx) {
  return "Icon/" + EnumName(type) + "_" + std::to_string(idx);
}

std::string WeaponKindOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Staff:
    case UpgradeType::PortalStaff:
      return "staff";
    case UpgradeType::Sword:
    case UpgradeType::PortalSword:
      return "sword";
    default:
      return "";
  }
}

ArtFigure WithWeapon(const ArtFigure& base, const std::string& kind, const ArtFigure& item) {
  auto mount = base.weaponMounts.find(kind);
  if (mount == base.weaponMounts.end()) return base;
  const Vec2 along = mount->second.tip - mount->second.grip;
  ArtPose place;
  // Grip to tip gives the item's size and angle. With the grip at (0, 0) and the tip at (2, 0),
  // the scale is 2 and the rotation 0 - 90 = -90 degrees, which turns +y onto +x.
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  place.scale = {length, length};
  // The item points along +y; turn it onto the grip-to-tip line.
  place.rotation = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
  place.offset = mount->second.grip;
  // An item without a "held" frame is shown by its frame 0.
  const int held = item.FrameIndex("held");
  std::vector<ArtPart> itemParts;
  for (engine::SpritePart& sp : item.BuildFrame(held < 0 ? 0 : held)) {
    ApplyPose(sp, place);
    itemParts.push_back({std::move(sp), mount->second.group, true, kind});
  }
  ArtFigure out;
  out.key = base.key;
  out.frames = base.frames;
  out.weaponMounts = base.weaponMounts;
  out.sortingOrder = base.sortingOrder;
  bool placed = false;
  // The order of the parts is kept: body, staff, staff, arm becomes body, item, arm. The item goes
  // in at the first match and later matches are dropped; with no match it is added at the end.
  for (const ArtPart& p : base.parts) {
    if (p.weaponKind == kind) {
      if (!placed) out.parts.insert(out.parts.end(), itemParts.begin(), itemParts.end());
      placed = true;
      continue;
    }
    out.parts.push_back(p);
  }
  if (!placed) out.parts.insert(out.parts.end(), itemParts.begin(), itemParts.end());
  return out;
}

ArtWeaponLook ArtWeaponLook::Of(UpgradeType staffType, int staffIdx, UpgradeType swordType,
                                int swordIdx) {
  ArtWeaponLook look;
  // A family of the wrong kind leaves its key empty, and ApplyWeaponLook skips empty keys.
  if (WeaponKindOf(staffType) == "staff") look.staff = ItemArtKey(staffType, staffIdx);
  if (WeaponKindOf(swordType) == "sword") look.sword = ItemArtKey(swordType, swordIdx);
  return look;
}

std::shared_ptr<const ArtFigure> ApplyWeaponLook(std::shared_ptr<const ArtFigure> base,
                                                 const ArtWeaponLook& look, ArtLibrary& library) {
  if (!base || look.Empty() || base->weaponMounts.empty()) return base;
  std::shared_ptr<const ArtFigure> shown = base;
  for (const auto& [kind, key] : {std::pair{"staff", look.staff}, std::pair{"sword", look.sword}}) {
    if (key.empty() || !library.Has(key)) continue;
    std::shared_ptr<const ArtFigure> item;
    try {
      item = library.Get(key);
    } catch (const ArtError&) {
      continue;  // a broken item description keeps the figure's own weapon
    }
    shown = std::make_shared<const ArtFigure>(WithWeapon(*shown, kind, *item));
  }
  return shown;
}

}  // namespace bw
