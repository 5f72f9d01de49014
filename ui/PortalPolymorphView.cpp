/*
 * Adds a close button to the shared form list, redraws the list on opening, and calls the optional
 * portal screen callback once the list has closed.
 */
#include "ui/PortalPolymorphView.h"

#include "ui/LayoutBinder.h"

namespace bw {

void PortalPolymorphView::BindLayout(LayoutBinder& b) {
  PolymorphListView::BindLayout(b);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<PortalPolymorphView*>(self.Get())) v->Close();
  });
}

void PortalPolymorphView::Open() {
  PolymorphListView::Open();
  RefreshView();
}

void PortalPolymorphView::Close() {
  PolymorphListView::Close();
  if (openPortalScreen) openPortalScreen();
}

}  // namespace bw
