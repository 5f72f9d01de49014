#pragma once
// The hero screen: a frame with the tabs of the group "SorvikView" (stats, magic, polymorph) and
// the slot their views are shown in.
#include <vector>

#include "core/ILateStart.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/IToggleViewBase.h"
#include "ui/ToggleButtonBase.h"

namespace bw {

/// What a tab shows until its view is attached: a short "on its way" notice.
class EmptyTabView : public engine::Component, public IToggleViewBase {
 public:
  void ActiveAction() override { Object().SetActive(true); }
  void InactiveAction() override { Object().SetActive(false); }
};

/// The hero screen frame; a back-key view. Its tab buttons (group "SorvikView") name their
/// views by scene path in the layout; a tab whose view is not in the scene shows a stand-in.
class SorvikView : public BaseViewEscapeStatic<SorvikView>, public ILateStart {
 public:
  static constexpr const char* Toggle_Group_Name = "SorvikView";
  /// The tabs the frame has, numbered from 1.
  static constexpr int Tab_Count = 3;

  engine::Ref<engine::Button> closeButton;
  /// Where tab views are built (their layouts are placed inside this rectangle).
  engine::Ref<engine::GameObject> tabSlot;
  /// The tab buttons, tab 1 first.
  std::vector<engine::Ref<ToggleButtonBase>> tabButtons;
  /// The stand-in view of each tab.
  std::vector<engine::Ref<EmptyTabView>> emptyTabViews;

  void BindLayout(LayoutBinder& binder) override;
  /// Gives every tab without a view its stand-in (runs before the tab buttons register).
  void LateStart() override;
  /// Shows the tab shown last (tab 1 the first time), then the next tutorial step.
  void Open() override;
  /// Hides every tab, then the next tutorial step.
  void Close() override;

  /// Makes `view` (a component implementing IToggleViewBase) the view of tab `number`; the
  /// stand-in of that tab is hidden for good. False for a tab number the frame lacks or a
  /// component that is not a tab view.
  bool SetTabView(int number, engine::Component& view);
};

}  // namespace bw
