#pragma once
// A scene with the back-key registry and a popup view wired to plain widgets.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "ui/EscapeSystem.h"
#include "ui/PopupView.h"

namespace bw::test {

/// A scene holding an EscapeSystem; views are added by the tests.
struct UiScene {
  engine::Scene scene{"Main"};
  EscapeSystem* escape = nullptr;

  UiScene() { escape = &scene.CreateObject("EscapeSystem").AddComponent<EscapeSystem>(); }

  /// Releases the back key and runs a frame.
  void Back() {
    escape->BackKeyReleased();
    scene.Tick(1.0f / 60);
  }
};

/// Builds a PopupView whose three layouts each hold their texts (no layout file).
inline PopupView& MakePopupView(engine::Scene& scene) {
  engine::GameObject& obj = scene.CreateObject("PopupView");
  engine::GameObject& root = scene.CreateObject("RootView", &obj);
  auto text = [&](engine::GameObject& parent, const char* name) {
    return &scene.CreateObject(name, &parent).AddComponent<engine::Text>();
  };
  engine::GameObject& item = scene.CreateObject("ItemPopup", &root);
  engine::GameObject& txt = scene.CreateObject("TextPopup", &root);
  engine::GameObject& act = scene.CreateObject("ActionPopup", &root);
  // The fields are set before the view wakes, as a layout would.
  auto view = std::make_unique<PopupView>();
  PopupView& v = *view;
  v.itemPopupRoot = &item;
  v.textPopupRoot = &txt;
  v.actionPopupRoot = &act;
  v.itemNameText = text(item, "Name");
  v.countText = text(item, "Count");
  engine::GameObject& icon = scene.CreateObject("Icon", &item);
  v.iconImage = &icon.AddComponent<engine::Image>();
  v.iconOutline = &icon.AddComponent<engine::Image>();
  v.subjectText = text(txt, "Subject");
  v.centerText = text(txt, "Center");
  v.actionSubjectText = text(act, "Subject");
  v.actionCenterText = text(act, "Center");
  v.animator = &obj.AddComponent<engine::Animator>();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Popup";
  clip->length = 0.15f;
  for (auto prop : {engine::TrackProperty::ScaleX, engine::TrackProperty::ScaleY}) {
    clip->tracks.push_back({"", prop, {{{0.0f, 0.8f}, {0.15f, 1.0f}}}});
  }
  v.animator->AddClip(clip);
  obj.AttachComponent(std::move(view));
  return v;
}

}  // namespace bw::test
