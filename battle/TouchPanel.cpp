/*
 * Passes a press to the hero as a world point, taking the screen point itself at depth 0 when no
 * conversion is set; without a hero, presses are ignored.
 */
#include "battle/TouchPanel.h"

#include "battle/BattleView.h"
#include "battle/PlayerBehavior.h"

namespace bw {

void TouchPanel::Awake() {
  if (BattleView* view = BattleView::Inst()) playerBehavior = view->playerBehavior;
}

void TouchPanel::OnPointerDown(engine::Vec2 screenPoint) {
  if (playerBehavior == nullptr) return;
  const engine::Vec3 world =
      screenToWorld ? screenToWorld(screenPoint) : engine::Vec3{screenPoint, 0.0f};
  playerBehavior->OnSetTouchPosition(world);
}

}  // namespace bw
