/*
 * Fills the equipment set panels from set data: the row of part buttons, the set's title and
 * bonus, and the head of one part. Nothing is kept between calls, so callers draw again after a
 * change. A null set or part blanks its area instead of leaving old content.
 */
#include "ui/EquipmentPanels.h"

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/PlaceholderIcon.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewButtons.h"
#include "ui/ViewLookup.h"

namespace bw {

std::string StatBonusText(std::span<const StatData> stats) {
  std::string out;
  for (const StatData& s : stats) {
    // The break goes before every line but the first, so the text has no trailing newline and an
    // empty span gives an empty string.
    if (!out.empty()) out += "\n";
    out += FindText(EnumName(s.statType)) + " +" + s.point.ToDisplayText() +
           GameDataBase::GetStatPercentDisplayText(s.statType);
  }
  return out;
}

std::string SetTitleText(const EquipmentSetData& set) {
  return FindText(set.displayName) + " " + FindText(LocKey("세트"));
}

void DrawPartButtons(engine::GameObject& root, const EquipmentSetData* set, int32_t selected,
                     const std::function<bool(int32_t)>& made, const ColorSystem* colors,
                     SpriteSystem* sprites) {
  // A null set counts as zero parts, which hides every cell and keeps the loop from reaching
  // `set`. Parts beyond the number of cells are not drawn.
  const auto count = set != nullptr ? static_cast<int32_t>(set->equipmentDatas.size()) : 0;
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    engine::GameObject& cell = root.Child(i);
    const auto k = static_cast<int32_t>(i);
    cell.SetActive(k < count);
    if (k >= count) continue;
    const EquipmentSetData::EquipmentData& part = set->equipmentDatas[i];
    if (auto* back = cell.GetComponent<engine::Image>(); back && colors)
      SetColor(*back, colors->GetToggleButtonColorGray(k + 1 == selected));
    if (auto* icon = PartAt<engine::Image>(&cell, "Icon")) {
      SetSprite(*icon, ItemIconOrPlaceholder(sprites, part.icon));
      // Asked by the part's own idx, not by its cell position. `made` must hold a function
      // whenever a part is drawn.
      SetColor(*icon, made(part.idx) ? engine::Color::White() : engine::Color::Black());
    }
    if (auto* name = PartAt<engine::Text>(&cell, "NameBack/Name"))
      SetText(*name, FindText(EnumName(part.equipmentPartType)));
  }
}

void DrawSetInfo(engine::GameObject& root, const EquipmentSetData* set, bool complete,
                 const ColorSystem* colors) {
  SetTextBelow(root, "Title", set != nullptr ? SetTitleText(*set) : "");
  if (auto* bonus = PartAt<engine::Text>(&root, "Bonus")) {
    SetText(*bonus, set != nullptr ? StatBonusText(set->statDatas) : "");
    if (colors) bonus->color = colors->GetActiveGreenColor(complete);
  }
}

void DrawPartHead(engine::GameObject& detail, const EquipmentSetData::EquipmentData* part,
                  bool made, SpriteSystem* sprites) {
  if (auto* icon = PartAt<engine::Image>(&detail, "Icon")) {
    SetSprite(*icon, part != nullptr ? ItemIconOrPlaceholder(sprites, part->icon) : nullptr);
    // With no part the tint is fully transparent, so the image without a sprite doesn't show as a
    // plain box.
    SetColor(*icon, part == nullptr ? engine::Color::Clear()
                    : made          ? engine::Color::White()
                                    : engine::Color::Black());
  }
  SetTextBelow(detail, "Name", part != nullptr ? FindText(EnumName(part->equipmentPartType)) : "");
  SetTextBelow(detail, "Bonus", part != nullptr ? StatBonusText(part->statDatas) : "");
}

void BindNumberedButtons(engine::GameObject& root, engine::Component& owner,
                         std::function<void(engine::Component&, int)> fn) {
  engine::Ref<engine::Component> self(&owner);
  ForEachChildButton(root, [&](engine::Button& button, int i) {
    AddClick(button, [self, fn, i] {
      // Child positions start at 0 and the callback's numbers at 1, matching `selected` in
      // DrawPartButtons. Each handler keeps its own copy of `fn`.
      if (self) fn(*self.Get(), i + 1);
    });
  });
}

}  // namespace bw
