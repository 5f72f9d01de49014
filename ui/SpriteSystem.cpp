#include "ui/SpriteSystem.h"

#include "art/ArtRaster.h"
#include "core/EnumTraits.h"
#include "ui/BattleIconPainter.h"
#include "ui/IconPainter.h"

namespace bw {

Sprite ItemPlaceholderIcon() {
  static const Sprite placeholder = PaintItemPlaceholder();
  return placeholder;
}

Sprite PaintNamedIcon(std::string_view name) {
  if (auto art = PaintArtIcon(name, Icon_Size))
    return std::make_shared<const engine::Bitmap>(std::move(*art));
  if (Sprite painted = PaintUiIcon(name)) return painted;
  if (name.starts_with("Equipment/") || name.starts_with("PortalEquipment/"))
    return ItemPlaceholderIcon();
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
  return icon ? icon : ItemPlaceholderIcon();
}

}  // namespace bw
