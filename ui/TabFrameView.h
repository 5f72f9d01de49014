#pragma once
// A frame screen with tab buttons of one tab group on the left and the slot its tab views
// are built into (the guild and servant screens); T is the frame's own class, which names
// its group in Toggle_Group_Name and its tab count in Tab_Count.
#include <string>
#include <vector>

#include "ui/BaseViewEscapeStatic.h"
#include "ui/HomeView.h"
#include "ui/ToggleButtonBase.h"
#include "ui/ToggleButtonSystem.h"

namespace bw {

/// A back-key frame around the tabs of the group T::Toggle_Group_Name.
template <class T>
class TabFrameView : public BaseViewEscapeStatic<T> {
 public:
  engine::Ref<engine::Button> closeButton;
  /// Where the tab views are built.
  engine::Ref<engine::GameObject> tabSlot;
  std::vector<engine::Ref<ToggleButtonBase>> tabButtons;

  void BindLayout(LayoutBinder& b) override {
    BaseViewEscapeStatic<T>::BindLayout(b);
    b.Component("closeButton", closeButton);
    b.Object("tabSlot", tabSlot);
    for (int n = 1; n <= T::Tab_Count; ++n) {
      engine::Ref<ToggleButtonBase> tab;
      b.Component("tab" + std::to_string(n) + "Button", tab);
      tabButtons.push_back(tab);
    }
    engine::Ref<engine::Component> self(this);
    AddClick(*closeButton, [self] {
      if (auto* v = dynamic_cast<TabFrameView*>(self.Get())) v->Close();
    });
  }
  /// Shows the tab shown last (the first one the first time).
  void Open() override {
    BaseViewEscapeStatic<T>::Open();
    if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
      toggles->ActivePrevToggle(T::Toggle_Group_Name);
  }
  /// Hides every tab and redraws the home scene, which shows what the frame changed.
  void Close() override {
    BaseViewEscapeStatic<T>::Close();
    if (HomeView* home = HomeView::Inst()) home->RefreshView();
    if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
      toggles->InactiveAllToggleBy(T::Toggle_Group_Name);
  }
};

}  // namespace bw
