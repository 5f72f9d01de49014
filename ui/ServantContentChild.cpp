/*
 * Draws one grid cell from the state of the tab that owns it and sends presses back to that tab.
 */
#include "ui/ServantContentChild.h"

#include <string>

#include "ui/ColorSystem.h"
#include "ui/SpriteSystem.h"

namespace bw {

// The owner is held as a plain component, so the cast finds its IServantCellOwner side. An empty
// or unsuitable owner gives null, which hides the cell and ignores presses.
IServantCellOwner* ServantContentChild::Owner() const {
  return dynamic_cast<IServantCellOwner*>(owner.Get());
}

void ServantContentChild::Refresh() {
  IServantCellOwner* tab = Owner();
  // Numbers start at 1. With 23 servants, cell 24 in the last row is hidden and returns before any
  // icon lookup.
  const bool shown = tab != nullptr && idx >= 1 && idx <= tab->ItemCount();
  if (Object().ActiveSelf() != shown) Object().SetActive(shown);
  if (!shown) return;
  Object().SetName("cell:" + std::to_string(idx));
  const bool owned = tab->IsOwned(idx);
  if (iconImage) {
    if (SpriteSystem* sprites = SpriteSystem::Inst())
      SetSprite(*iconImage, sprites->GetIcon(upgradeType, idx));
    SetColor(*iconImage, owned ? engine::Color::White() : engine::Color::Black());
  }
  if (levelText) SetText(*levelText, std::to_string(idx));
  const ColorSystem* colors = ColorSystem::Inst();
  if (backImage && colors) {
    // Selection changes the back colour only for owned servants; the others keep the level-zero
    // colour even when selected.
    SetColor(*backImage, owned ? colors->GetActiveColorLightBlue(idx == tab->SelectedIdx())
                               : colors->toggleDisableColorLightBlueLevelZero);
  }
}

void ServantContentChild::ButtonClick() {
  if (IServantCellOwner* tab = Owner()) tab->ButtonDetailInfo(idx);
}

}  // namespace bw
