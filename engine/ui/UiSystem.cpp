/*
 * Draws the canvases and records the rectangle and clip of each raycast target on the way; the
 * input side answers from that record, so hit tests reflect the last Draw. Dispatch sends a press
 * through HitTest and FindHandler, which fixes the press and drag handlers until the release.
 * Movement past a threshold turns the press into a drag and cancels the press handler, so one
 * gesture ends as either a click or a drag. A press that hits nothing belongs to the field handler
 * through to its release.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/platform/IRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollList.h"

namespace bw::engine {

namespace {

constexpr float Drag_Threshold = 10.0f;  // reference units a press moves before it drags

const RectF Full_Canvas{0, 0, float(Reference_Width), float(Reference_Height)};

// The first enabled component at or above `obj` that handles the kind of event `wants` picks.
template <class Pred>
Component* FindHandler(GameObject* obj, Pred wants) {
  for (GameObject* o = obj; o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* h = dynamic_cast<IPointerHandler*>(c.get());
      if (h && c->IsActiveAndEnabled() && !c->IsDestroying() && wants(*h)) return c.get();
    }
  }
  return nullptr;
}

// Checked anew on each event, since a handler can be disabled or gone between press and release;
// the event is then dropped.
IPointerHandler* AsHandler(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<IPointerHandler*>(c) : nullptr;
}

}  // namespace

void UiSystem::Draw(Scene& scene, IRenderer& r, TextureCache& tex, double now) {
  renderer = &r;
  textures = &tex;
  time = now;
  hits.clear();
  drawnParts = 0;
  canvases.clear();
  for (Canvas* c : allCanvases.Of(scene)) {
    if (c->Visible()) canvases.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order in which the scene lists them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* c : canvases) {
    DrawNode(c->Object(), FrameOf(c->Object()), Full_Canvas, true);
  }
  r.SetClip(std::nullopt);
}

void UiSystem::DrawNode(GameObject& obj, const UiFrame& frame, const RectF& clip, bool root) {
  if (!obj.ActiveInHierarchy()) return;
  if (!root && obj.GetComponent<Canvas>()) return;  // drawn in its own order
  RectF screen = frame.Screen();
  UiDrawContext ctx{*renderer, *textures, screen, frame.scale, time};
  for (const auto& c : obj.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsActiveAndEnabled()) continue;
    g->Draw(ctx);
    ++drawnParts;
    // Appended in draw order, so later entries lie on top; HitTest relies on this.
    if (g->raycastTarget) hits.push_back({Ref<GameObject>(&obj), screen, clip});
  }
  RectF childClip = clip;
  if (auto* list = obj.GetComponent<ScrollList>(); list && list->IsActiveAndEnabled()) {
    // Arrange may create rows and sets their rectangles, so it must run before the loop over the
    // children.
    list->Arrange(frame.local.h);
    childClip = clip.Intersect(screen);
    renderer->SetClip(childClip);
  }
  for (size_t i = 0; i < obj.ChildCount(); ++i) {
    GameObject& child = obj.Child(i);
    DrawNode(child, ChildFrame(frame, child), childClip, false);
  }
  // Puts the outer clip back for the siblings that follow; the full canvas is expressed as no clip
  // at all.
  if (childClip != clip)
    renderer->SetClip(clip == Full_Canvas ? std::nullopt : std::optional(clip));
}

GameObject* UiSystem::HitTest(Vec2 p) const {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    GameObject* o = it->object.Get();
    // The scene may have changed since the last Draw, so objects now gone or inactive are passed
    // over and the part beneath can be hit.
    if (!o || !o->ActiveInHierarchy() || o->IsDestroying()) continue;
    // Both tests are needed: a row partly scrolled out of its list keeps its full rectangle, and
    // only the clip excludes the hidden part.
    if (!it->rect.Contains(p) || !it->clip.Contains(p)) continue;
    if (auto* canvas = o->GetComponentInParent<Canvas>(); canvas && !canvas->Visible()) continue;
    return o;
  }
  return nullptr;
}

void UiSystem::Focus(InputField* field) {
  InputField* old = focused.Get();
  if (old == field) return;
  if (old) old->SetFocused(false);
  focused = Ref<InputField>(field);
  if (field) field->SetFocused(true);
  // Called only when focus goes from none to some or back; moving from one field to another leaves
  // text input on.
  if (textInputSwitch && (old == nullptr) != (field == nullptr)) textInputSwitch(field != nullptr);
}

InputField* UiSystem::Focused() const {
  InputField* f = focused.Get();
  return f && f->IsActiveAndEnabled() ? f : nullptr;
}

bool UiSystem::Dispatch(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
      PointerDown(e);
      return !pressOnField;
    case InputEventType::PointerMove:
      PointerMove(e);
      return pressing && !pressOnField;
    case InputEventType::PointerUp: {
      // Read before PointerUp clears both flags.
      bool ui = pressing && !pressOnField;
      PointerUp(e);
      return ui;
    }
    case InputEventType::Wheel:
      Wheel(e);
      // The wheel counts as used even when no handler is under the pointer.
      return true;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
    case InputEventType::TextInput:
      return Key(e);
    default:
      return false;
  }
}

void UiSystem::PointerDown(const InputEvent& e) {
  pressing = true;
  dragging = false;
  pressPosition = lastPosition = e.position;
  GameObject* hit = e.onCanvas ? HitTest(e.position) : nullptr;
  pressObject = Ref<GameObject>(hit);
  pressOnField = hit == nullptr;
  pressHandler =
      Ref<Component>(FindHandler(hit, [](IPointerHandler& h) { return h.HandlesPress(); }));
  // Looked up apart from the press handler: a part inside a ScrollList may take the press while
  // the list, which declines presses, takes the drag.
  dragHandler =
      Ref<Component>(FindHandler(hit, [](IPointerHandler& h) { return h.HandlesDrag(); }));
  // A press anywhere but on the focused field takes the focus away.
  if (InputField* f = Focused(); f && (!hit || !hit->IsChildOf(f->Object()))) Focus(nullptr);
  if (pressOnField) {
    if (fieldHandler) fieldHandler(e);
    return;
  }
  if (IPointerHandler* h = AsHandler(pressHandler)) {
    h->OnPointerDown({e.position, pressPosition, {}, 0, this});
  }
}

void UiSystem::PointerMove(const InputEvent& e) {
  Vec2 delta = e.position - lastPosition;
  lastPosition = e.position;
  if (!pressing) return;
  if (pressOnField) {
    if (fieldHandler) fieldHandler(e);
    return;
  }
  IPointerHandler* drag = AsHandler(dragHandler);
  // A press at (100, 100) moved to (106, 108) is exactly 10 units away and starts the drag.
  if (!dragging && drag && Vec2::Distance(e.position, pressPosition) >= Drag_Threshold) {
    dragging = true;
    if (IPointerHandler* h = AsHandler(pressHandler)) h->OnPressCancelled();
    pressHandler.Reset();
    drag->OnBeginDrag({e.position, pressPosition, e.position - pressPosition, 0, this});
    // Passes the whole way from the press, (6, 8) in the example above, so the movement held back
    // under the threshold is not lost.
    drag->OnDrag({e.position, pressPosition, e.position - pressPosition, 0, this});
    return;
  }
  if (dragging && drag) drag->OnDrag({e.position, pressPosition, delta, 0, this});
}

void UiSystem::PointerUp(const InputEvent& e) {
  if (!pressing) return;
  pressing = false;
  if (pressOnField) {
    pressOnField = false;
    if (fieldHandler) fieldHandler(e);
    return;
  }
  PointerEventData data{e.position, pressPosition, e.position - lastPosition, 0, this};
  if (dragging) {
    dragging = false;
    if (IPointerHandler* d = AsHandler(dragHandler)) d->OnEndDrag(data);
    return;
  }
  IPointerHandler* h = AsHandler(pressHandler);
  if (!h) return;
  h->OnPointerUp(data);
  // A click needs the release over the pressed handler's object.
  GameObject* over = e.onCanvas ? HitTest(e.position) : nullptr;
  // Fetched from the reference again, because OnPointerUp has just run and may have removed the
  // component.
  Component* handler = pressHandler.Get();
  if (handler && over && over->IsChildOf(handler->Object())) h->OnPointerClick(data);
}

void UiSystem::Wheel(const InputEvent& e) {
  GameObject* hit = e.onCanvas ? HitTest(e.position) : nullptr;
  Component* c = FindHandler(hit, [](IPointerHandler& h) { return h.HandlesScroll(); });
  if (auto* h = dynamic_cast<IPointerHandler*>(c)) {
    h->OnScroll({e.position, e.position, {}, e.wheel, this});
  }
}

bool UiSystem::Key(const InputEvent& e) {
  InputField* f = Focused();
  if (!f) return false;
  if (e.type == InputEventType::TextInput) {
    f->Insert(e.text);
    return true;
  }
  // While a field has focus, releases of the two keys it handles are claimed like their presses;
  // other keys pass through.
  if (e.type != InputEventType::KeyDown) return e.key == "Backspace" || e.key == "Return";
  if (e.key == "Backspace") {
    f->Backspace();
    return true;
  }
  if (e.key == "Return") {
    f->Submit();
    return true;
  }
  return false;
}

}  // namespace bw::engine
