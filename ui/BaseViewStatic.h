#pragma once
// The base of every screen: a scene singleton with one root child holding its widgets and a
// canvas that is switched on to show it and off to hide it.
#include "core/Singletons.h"
#include "engine/scene/GameObject.h"
#include "ui/LayoutBinder.h"
#include "ui/UiWidgets.h"

namespace bw {

/// A screen reached through its type T. Hiding only switches the canvas off, so the
/// screen keeps its state and its widgets keep running while hidden.
template <typename T>
class BaseViewStatic : public engine::Component, public SimpleStaticMono<T> {
 public:
  /// Whether the canvas is on when the view is created.
  bool startActive = false;
  /// The child object that holds the widgets.
  engine::Ref<engine::GameObject> rootView;
  /// The view's canvas.
  engine::Ref<engine::Canvas> canvas;

  virtual void Open() {
    if (rootView && !rootView->ActiveSelf()) rootView->SetActive(true);
    if (canvas) canvas->SetEnabled(true);
  }
  virtual void Close() {
    if (canvas) canvas->SetEnabled(false);
  }
  bool IsActive() const { return canvas && canvas->Enabled(); }

  /// Takes the view's fields from its layout; views with widget fields add theirs after
  /// calling this one. Without a layout entry the creation hook finds root and canvas.
  virtual void BindLayout(LayoutBinder& binder) {
    binder.OptionalObject("rootView", rootView);
    binder.OptionalComponent("canvas", canvas);
  }

 protected:
  /// Finds the root and the canvas when they were not set, then shows or hides the view
  /// according to startActive.
  void Awake() override {
    engine::GameObject& self = Object();
    if (!rootView) {
      engine::GameObject* root = self.FindChild("RootView");
      if (root == nullptr && self.ChildCount() > 0) root = &self.Child(0);
      rootView = root;
    }
    if (rootView && !rootView->ActiveSelf()) rootView->SetActive(true);
    if (!canvas) {
      engine::Canvas* own = self.GetComponent<engine::Canvas>();
      canvas = own != nullptr ? own : &self.AddComponent<engine::Canvas>();
    }
    canvas->SetEnabled(startActive);
  }
};

}  // namespace bw
