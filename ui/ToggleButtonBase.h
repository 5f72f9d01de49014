#pragma once
// A tab button: its number within a named group, the sub-view it shows, and its own button.
#include <string>

#include "core/ILateStart.h"
#include "engine/scene/GameObject.h"
#include "ui/IToggleViewBase.h"
#include "ui/UiWidgets.h"

namespace bw {

/// One tab of a tab group; registers with ToggleButtonSystem in the late-start pass.
class ToggleButtonBase : public engine::Component, public ILateStart {
 public:
  /// The tab's number within its group.
  int number = 1;
  std::string toggleGroupName;
  /// The sub-view this tab shows; a component that implements IToggleViewBase, or empty.
  engine::Ref<engine::Component> targetToggleView;
  /// The tab's own button (subclasses recolour its image).
  engine::Ref<engine::Button> button;
  /// Layouts name the target by its scene path ("WeaponView/RootView/StaffTab"); it is found
  /// in the late-start pass, once every screen exists.
  std::string targetToggleViewPath;

  /// The target as a sub-view, or nullptr when there is none (or it is gone).
  IToggleViewBase* TargetView() const;

  virtual void OnPointerClick();
  void LateStart() override;
  virtual void ActiveAction() {}
  virtual void InactiveAction() {}

 protected:
  /// Clicks of `button` (or of a button on this object) reach OnPointerClick.
  void Awake() override;
};

/// A tab whose button turns the blue "selected" colour when active.
class BlueToggleButton : public ToggleButtonBase {
 public:
  void ActiveAction() override;
  void InactiveAction() override;

 private:
  void Paint(bool enable);
};

}  // namespace bw
