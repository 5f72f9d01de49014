/*
 * Connects a tab button to its group: a click is passed to the ToggleButtonSystem, which decides
 * what is shown and calls back ActiveAction or InactiveAction. Awake hooks up the click, and
 * LateStart resolves the target view and then registers the tab.
 */
#include "ui/ToggleButtonBase.h"

#include "engine/scene/Scene.h"
#include "ui/ColorSystem.h"
#include "ui/ToggleButtonSystem.h"

namespace bw {

IToggleViewBase* ToggleButtonBase::TargetView() const {
  return dynamic_cast<IToggleViewBase*>(targetToggleView.Get());
}

void ToggleButtonBase::Awake() {
  // A button assigned beforehand wins over one on this object.
  if (!button) button = GetComponent<engine::Button>();
  if (button) {
    engine::Ref<engine::Component> self(this);
    AddClick(*button, [self] {
      if (auto* me = static_cast<ToggleButtonBase*>(self.Get())) me->OnPointerClick();
    });
  }
}

void ToggleButtonBase::OnPointerClick() {
  if (ToggleButtonSystem* system = ToggleButtonSystem::Inst()) system->ClickToggleButton(*this);
}

void ToggleButtonBase::LateStart() {
  if (!targetToggleView && !targetToggleViewPath.empty()) {
    if (engine::GameObject* target = GetScene().Find(targetToggleViewPath)) {
      // The first component on the target that implements IToggleViewBase is taken. When none
      // does, the tab is still registered, but clicks on it change nothing.
      for (const auto& c : target->Components()) {
        if (dynamic_cast<IToggleViewBase*>(c.get()) != nullptr) {
          targetToggleView = c.get();
          break;
        }
      }
    }
  }
  if (ToggleButtonSystem* system = ToggleButtonSystem::Inst()) system->AddToggleButton(*this);
}

void BlueToggleButton::ActiveAction() { Paint(true); }
void BlueToggleButton::InactiveAction() { Paint(false); }

void BlueToggleButton::Paint(bool enable) {
  ColorSystem* colors = ColorSystem::Inst();
  engine::Image* image = button ? ButtonImage(*button) : nullptr;
  // Without a colour system or an image the tab keeps its colour, yet switching still works.
  if (colors == nullptr || image == nullptr) return;
  SetColor(*image, colors->GetToggleButtonColorBlue(enable));
}

}  // namespace bw
