/*
 * Places UI objects on the reference canvas. The setters write anchors, pivot, position and size;
 * Compute turns these into a rectangle within the parent's, and ChildFrame adds the object's
 * scale. FrameOf repeats that step from the top-most canvas down to the object.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace bw::engine {

void RectTransform::SetTopLeft(float x, float y, float width, float height) {
  anchorMin = anchorMax = pivot = {0, 0};
  anchoredPosition = {x, y};
  sizeDelta = {width, height};
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0, 0};
  anchoredPosition = {left, top};
  // With stretched anchors the size is relative to the parent's: margins of 20 and 30 in a parent
  // 1280 wide give -50, hence a width of 1230.
  sizeDelta = {-(left + right), -(top + bottom)};
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

RectF RectTransform::Compute(const RectF& parent) const {
  float ax = parent.x + anchorMin.x * parent.w, ay = parent.y + anchorMin.y * parent.h;
  float aw = (anchorMax.x - anchorMin.x) * parent.w, ah = (anchorMax.y - anchorMin.y) * parent.h;
  float w = aw + sizeDelta.x, h = ah + sizeDelta.y;
  // The pivot point is placed first, then the rectangle around it. With anchors and pivot at 0.5,
  // no offset and a width of 200 in a parent 1000 wide, px is 500 and the left edge 400.
  float px = ax + aw * pivot.x + anchoredPosition.x, py = ay + ah * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  RectF r = rt ? rt->Compute(parent.local) : parent.local;
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec3 s = child.GetTransform().LocalScale();
  Vec2 p{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
  UiFrame f;
  f.local = r;
  // Scaling about the pivot: parent(P + (q - P) * s).
  f.offset = {parent.offset.x + parent.scale.x * p.x * (1.0f - s.x),
              parent.offset.y + parent.scale.y * p.y * (1.0f - s.y)};
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  return f;
}

UiFrame FrameOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  const GameObject* top = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    chain.push_back(o);
    // Overwritten on the way up, so the highest canvas wins over nested ones.
    if (o->GetComponent<Canvas>()) top = o;
  }
  UiFrame frame;
  frame.local = {0, 0, float(Reference_Width), float(Reference_Height)};
  if (!top) return frame;
  // From just below the top-most canvas down to the object.
  size_t i = 0;
  while (chain[i] != top) ++i;
  // Starts below the canvas, whose own transform is not applied: it fills the reference rectangle.
  for (size_t k = i; k-- > 0;) frame = ChildFrame(frame, *chain[k]);
  return frame;
}

}  // namespace bw::engine
