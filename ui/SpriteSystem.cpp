#include "ui/SpriteSystem.h"

#include "core/EnumTraits.h"
#include "ui/BattleIconPainter.h"

namespace bw {

SpriteSystem::SpriteSystem() : uiIconAtlas(PaintUiIcon) {}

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
