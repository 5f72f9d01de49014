/*
 * Draws one grid cell from the state of the tab that owns it and passes presses back to that tab.
 * The cell stores just its 1-based item number; level, selection and item count are asked for on
 * each refresh.
 */
#include "ui/WeaponContentChild.h"

#include <string>

#include "ui/ColorSystem.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"

namespace bw {

IWeaponCellOwner* WeaponContentChild::Owner() const {
  return dynamic_cast<IWeaponCellOwner*>(owner.Get());
}

void WeaponContentChild::Refresh() {
  IWeaponCellOwner* tab = Owner();
  const bool shown = tab != nullptr && idx >= 1 && idx <= tab->ItemCount();
  if (Object().ActiveSelf() != shown) Object().SetActive(shown);
  // Leaving here keeps numbers outside 1 to ItemCount away from LevelOf and the icon lookup.
  if (!shown) return;
  Object().SetName("cell:" + std::to_string(idx));
  const int64_t level = tab->LevelOf(idx);
  if (iconImage) {
    if (SpriteSystem* sprites = SpriteSystem::Inst())
      SetSprite(*iconImage, sprites->GetIcon(upgradeType, idx));
    SetColor(*iconImage, level > 0 ? engine::Color::White() : engine::Color::Black());
  }
  if (levelText) {
    SetText(*levelText, FormatText("Lv.{0}", {std::to_string(level)}));
    levelText->color = LevelColors::ForLevel(level);
  }
  const ColorSystem* colors = ColorSystem::Inst();
  if (backImage && colors) {
    // Level 0 takes precedence over selection, so selecting an item not yet owned leaves its back
    // colour unchanged.
    SetColor(*backImage, level == 0 ? colors->toggleDisableColorLightBlueLevelZero
                                    : colors->GetActiveColorLightBlue(idx == tab->SelectedIdx()));
  }
}

void WeaponContentChild::ButtonClick() {
  if (IWeaponCellOwner* tab = Owner()) tab->ButtonDetailInfo(idx);
}

}  // namespace bw
