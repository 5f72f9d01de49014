/*
 * Turns names into icons through one atlas, whose painter is PaintNamedIcon. That function tries
 * its painters in a fixed order and the atlas keeps whatever non-empty sprite comes back. The item
 * lookups add a last fallback to the placeholder, while currency and interface lookups can return
 * an empty sprite.
 */
#include "ui/SpriteSystem.h"

#include "art/ArtRaster.h"
#include "core/EnumTraits.h"
#include "ui/BattleIconPainter.h"
#include "ui/FigureIcons.h"
#include "ui/IconPainter.h"
#include "ui/PlaceholderIcon.h"

namespace bw {

namespace {

/// "Staff_3", "PortalSword_40": the families the item art draws in full.
bool IsItemArtName(std::string_view name) {
  // The last underscore splits the name: "Staff_3" gives cut 5 and the type "Staff". The part
  // after it is not checked.
  const size_t cut = name.rfind('_');
  if (cut == std::string_view::npos) return false;
  auto type = TryParseEnum<UpgradeType>(name.substr(0, cut));
  return type && (*type == UpgradeType::Staff || *type == UpgradeType::Sword ||
                  *type == UpgradeType::Artifact || *type == UpgradeType::PortalStaff ||
                  *type == UpgradeType::PortalSword || *type == UpgradeType::PortalArtifact);
}

}  // namespace

Sprite PaintNamedIcon(std::string_view name) {
  if (auto art = PaintArtIcon(name, Icon_Size))
    return std::make_shared<const engine::Bitmap>(std::move(*art));
  if (IsItemArtName(name)) return nullptr;  // a number past the family's end
  // Companions and servants: painted from their figure.
  if (auto figure = PaintFigureIcon(name, Icon_Size))
    return std::make_shared<const engine::Bitmap>(std::move(*figure));
  if (Sprite painted = PaintUiIcon(name)) return painted;
  if (name.starts_with("Equipment/") || name.starts_with("PortalEquipment/"))
    return PlaceholderItemIcon();
  return nullptr;
}

SpriteSystem::SpriteSystem() : uiIconAtlas(PaintNamedIcon) {}

Sprite SpriteSystem::GetMoneyIcon(MoneyType moneyType) {
  return uiIconAtlas.GetSprite(EnumName(moneyType));
}

std::string SpriteSystem::IconName(UpgradeType upgradeType, int idx) {
  return EnumName(upgradeType) + "_" + std::to_string(idx);
}

Sprite SpriteSystem::GetIcon(UpgradeType upgradeType, int idx) {
  return GetItemIcon(IconName(upgradeType, idx));
}

Sprite SpriteSystem::GetItemIcon(std::string_view iconName) {
  Sprite icon = uiIconAtlas.GetSprite(iconName);
  return icon ? icon : PlaceholderItemIcon();
}

}  // namespace bw
