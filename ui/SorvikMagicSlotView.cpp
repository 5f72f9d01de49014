/*
 * Lets the player put the magic selected on the magic tab into a battle slot. The view keeps no
 * selection itself: drawing and placing both read curSelectIdx from SorvikMagicView when they run.
 * A slot click places the magic in the profile, closes the view and redraws the tab.
 */
#include "ui/SorvikMagicSlotView.h"

#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/ScreenText.h"
#include "ui/SorvikMagicView.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }

// Takes the smaller of the child count and the profile's slot limit, so surplus children get no
// handler and missing ones are not looked up. A null root gives 0.
int SlotCount(const engine::GameObject* root) {
  const int children = root ? static_cast<int>(root->ChildCount()) : 0;
  return std::min(children, static_cast<int>(UserInfoDataBase::Magic_Place_Slot_Count));
}

}  // namespace

void SorvikMagicSlotView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<SorvikMagicSlotView>::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.OptionalComponent("closeButton", closeButton);
}

void SorvikMagicSlotView::Open() {
  BaseViewEscapeStatic<SorvikMagicSlotView>::Open();
  RefreshView();
}

void SorvikMagicSlotView::LateStart() {
  // A second run would add a second listener to each button, and one click would then act twice.
  if (lateStarted) return;
  lateStarted = true;
  engine::Ref<engine::Component> self(this);
  for (int slot = 1; slot <= SlotCount(contentsRootTrans.Get()); ++slot) {
    if (auto* button = PartAt<engine::Button>(RowAt(contentsRootTrans.Get(), slot), "")) {
      button->AddListener([self, slot] {
        if (auto* v = static_cast<SorvikMagicSlotView*>(self.Get())) v->ButtonEquip(slot);
      });
    }
  }
  if (closeButton) {
    closeButton->AddListener([self] {
      if (auto* v = static_cast<SorvikMagicSlotView*>(self.Get())) v->Close();
    });
  }
}

void SorvikMagicSlotView::RefreshView() {
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();
  const SorvikMagicView* tab = SorvikMagicView::Inst();
  for (int slot = 1; slot <= SlotCount(contentsRootTrans.Get()); ++slot) {
    engine::GameObject* row = RowAt(contentsRootTrans.Get(), slot);
    const int32_t magic = Profile().GetPlacedMagicNum(slot);
    if (auto* icon = PartAt<engine::Image>(row, "Icon"); icon && sprites) {
      SetSprite(*icon, sprites->GetUIIcon(FormatText("Magic-{0}", {std::to_string(magic)})));
    }
    // The slot that already holds the chosen magic stands out.
    if (auto* back = PartAt<engine::Image>(row, ""); back && colors && tab) {
      SetColor(*back, colors->GetActiveColorLightBlue(magic == tab->curSelectIdx));
    }
  }
}

// Slots are 1-based and checked against the profile's limit. The tab is redrawn last because its
// equip label depends on whether the magic is placed.
void SorvikMagicSlotView::ButtonEquip(int slot) {
  SorvikMagicView* magic = SorvikMagicView::Inst();
  if (magic == nullptr || slot < 1 || slot > UserInfoDataBase::Magic_Place_Slot_Count) return;
  Profile().PlaceMagic(slot, magic->curSelectIdx);
  Close();
  magic->RefreshView();
}

}  // namespace bw
