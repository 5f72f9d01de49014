#include "ui/SpriteSystem.h"

#include "core/EnumTraits.h"
#include "data/art/ArtRaster.h"
#include "ui/BattleIconPainter.h"
#include "ui/IconPainter.h"

namespace bw {

namespace {

/// The art's icon of that name first; the interface's own painters for the names it lacks.
Sprite PaintIcon(std::string_view name) {
  if (auto art = PaintArtIcon(name, Icon_Size)) return std::make_shared<const engine::Bitmap>(std::move(*art));
  return PaintUiIcon(name);
}

}  // namespace

SpriteSystem::SpriteSystem() : uiIconAtlas(PaintIcon) {}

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
