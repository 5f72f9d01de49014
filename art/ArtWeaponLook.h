#pragma once
// The look of the weapons a figure holds: the staff and sword parts of a figure replaced by the
// art of an item (its upright "held" frame) placed on the figure's weapon mount.
#include <memory>
#include <string>

#include "art/ArtFigure.h"
#include "core/Enums.h"

namespace bw {

class ArtLibrary;

/// The art entry of an item's icon and held look: "Icon/Staff_12", "Icon/PortalSword_40".
std::string ItemArtKey(UpgradeType type, int idx);
/// The weapon kind an item family is held as: "staff", "sword", or "" for other families.
std::string WeaponKindOf(UpgradeType type);

/// `base` with its parts of `kind` replaced by the "held" frame of `item` on the mount of that
/// kind (in the mount's group, where the first replaced part was drawn). `base` itself when
/// it has no mount of that kind.
ArtFigure WithWeapon(const ArtFigure& base, const std::string& kind, const ArtFigure& item);

/// The items a figure holds instead of its own staff and sword (keys of ItemArtKey; empty
/// keeps the figure's own).
struct ArtWeaponLook {
  std::string staff;
  std::string sword;

  /// The look of an equipped staff and sword; a family that is not held as its slot's kind,
  /// or an item without art, keeps the figure's own.
  static ArtWeaponLook Of(UpgradeType staffType, int staffIdx, UpgradeType swordType, int swordIdx);
  bool Empty() const { return staff.empty() && sword.empty(); }
  bool operator==(const ArtWeaponLook&) const = default;
};

/// `base` holding the items of `look` from `library` (entries it lacks are skipped).
std::shared_ptr<const ArtFigure> ApplyWeaponLook(std::shared_ptr<const ArtFigure> base,
                                                 const ArtWeaponLook& look, ArtLibrary& library);

}  // namespace bw
