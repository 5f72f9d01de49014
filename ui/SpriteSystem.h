#pragma once
// Icon lookups for every screen: currency icons by currency name, item icons by
// "{upgrade type}_{number}", other interface icons by name.
#include <string_view>

#include "core/Enums.h"
#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "ui/SpriteAtlas.h"

namespace bw {

/// The icon of a name as every screen shows it: the art's icon first, the interface's own
/// painters for the names the art lacks (not for staffs, swords, artifacts and their portal
/// kinds, which the art draws in full), the item placeholder for an equipment name
/// ("Equipment/...", "PortalEquipment/...") without art (PlaceholderItemIcon); empty for any
/// other unknown name.
Sprite PaintNamedIcon(std::string_view name);

/// Scene singleton holding the atlas of interface icons (our own icons, painted by code).
class SpriteSystem : public engine::Component, public SimpleStaticMono<SpriteSystem> {
 public:
  SpriteAtlas uiIconAtlas;

  /// Starts with the game's painted icons.
  SpriteSystem();

  Sprite GetUIIcon(std::string_view spriteName) { return uiIconAtlas.GetSprite(spriteName); }
  /// The sprite named like the currency ("Money1", "Forest3", ...).
  Sprite GetMoneyIcon(MoneyType moneyType);
  /// The sprite named "{type}_{idx}", e.g. Staff_12; the item placeholder when there is none.
  Sprite GetIcon(UpgradeType upgradeType, int idx);
  /// An item's icon by the name its data gives ("Equipment/Forest1/Helmet", "Staff_3"); the
  /// item placeholder for a name without art.
  Sprite GetItemIcon(std::string_view iconName);
  /// The name GetIcon looks up.
  static std::string IconName(UpgradeType upgradeType, int idx);
};

}  // namespace bw
