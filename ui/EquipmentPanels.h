#pragma once
// The parts of the two equipment screens that draw alike: the part buttons of a set, the set's
// title and bonus, and the head of the selected part (icon, slot name, bonus).
#include <functional>
#include <span>
#include <string>

#include "data/DataRecords.h"
#include "engine/scene/GameObject.h"

namespace bw {

class ColorSystem;
class SpriteSystem;

/// Stat bonuses as lines: the stat's name, " +", the amount and its unit, one per line.
std::string StatBonusText(std::span<const StatData> stats);
/// The set's title: its name and the word for "set".
std::string SetTitleText(const EquipmentSetData& set);

/// Draws the part buttons `cell:1`.. below `root`: one per part of `set` (the rest hidden),
/// the selected one in the enabled grey, each icon white when `made(idx)` and black otherwise.
void DrawPartButtons(engine::GameObject& root, const EquipmentSetData* set, int32_t selected,
                     const std::function<bool(int32_t)>& made, const ColorSystem* colors,
                     SpriteSystem* sprites);
/// Draws the set's title and bonus below `root` ("Title", "Bonus"); the bonus in the active
/// green when the set is complete.
void DrawSetInfo(engine::GameObject& root, const EquipmentSetData* set, bool complete,
                 const ColorSystem* colors);
/// Draws the selected part's "Icon", "Name" and "Bonus" below `detail`; empty without a part.
void DrawPartHead(engine::GameObject& detail, const EquipmentSetData::EquipmentData* part,
                  bool made, SpriteSystem* sprites);
/// Binds button k (1-based, in child order) of `root` to `fn(k)`.
void BindNumberedButtons(engine::GameObject& root, engine::Component& owner,
                         std::function<void(engine::Component&, int)> fn);

}  // namespace bw
