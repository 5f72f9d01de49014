#include "ui/SpriteSystem.h"

#include "art/ArtRaster.h"
#include "core/EnumTraits.h"
#include "ui/BattleIconPainter.h"
#include "ui/FigureIcons.h"
#include "ui/IconPainter.h"

namespace bw {

Sprite PaintNamedIcon(std::string_view name) {
  if (auto art = PaintArtIcon(name, Icon_Size))
    return std::make_shared<const engine::Bitmap>(std::move(*art));
  if (auto figure = PaintFigureIcon(name, Icon_Size))
    return std::make_shared<const engine::Bitmap>(std::move(*figure));
  return PaintUiIcon(name);
}

SpriteSystem::SpriteSystem() : uiIconAtlas(PaintNamedIcon) {}

Sprite SpriteSystem::GetMoneyIcon(MoneyType moneyType) {
  return uiIconAtlas.GetSprite(EnumName(moneyType));
}

std::string SpriteSystem::IconName(UpgradeType upgradeType, int idx) {
  return EnumName(upgradeType) + "_" + std::to_string(idx);
}

Sprite SpriteSystem::GetIcon(UpgradeType upgradeType, int idx) {
  return uiIconAtlas.GetSprite(IconName(upgradeType, idx));
}

}  // namespace bw
