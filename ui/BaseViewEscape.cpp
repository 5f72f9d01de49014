/*
 * Shows and hides a view through its root child and keeps the back-key registry in step: Open adds
 * a close action, while Close and destruction remove it.
 */
#include "ui/BaseViewEscape.h"

#include "ui/BaseViewEscapeStatic.h"

namespace bw {

void BaseViewEscape::Awake() {
  engine::GameObject& self = Object();
  if (!rootView) {
    engine::GameObject* root = self.FindChild("RootView");
    // Without a child of that name the first child serves; with no children rootView stays empty.
    if (root == nullptr && self.ChildCount() > 0) root = &self.Child(0);
    rootView = root;
  }
  if (rootView) rootView->SetActive(false);
}

void BaseViewEscape::Open() {
  if (rootView) rootView->SetActive(true);
  if (EscapeSystem* escape = EscapeSystem::Inst()) escape->AddView(CloseAction());
}

void BaseViewEscape::Close() {
  if (rootView) rootView->SetActive(false);
  if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
}

void BaseViewEscape::OnDestroy() {
  if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
}

// Each call builds the same view and operation pair, so removal names what Open added.
EscapeAction BaseViewEscape::CloseAction() {
  return MakeCloseAction(*this, [this] { Close(); });
}

}  // namespace bw
