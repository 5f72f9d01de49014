/*
 * Turns a scroll offset into a small set of row objects and the item index each one shows. The
 * setters only clamp and store state or raise the rebind flag; the visible work waits for Arrange,
 * which takes the list's height, creates missing rows through createRow, places them and calls
 * bindRow where an index changed.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bw::engine {

void ScrollList::SetItemCount(int count) {
  itemCount = std::max(0, count);
  rebindAll = true;
  SetScroll(scroll);
}

void ScrollList::RefreshRows() { rebindAll = true; }

float ScrollList::MaxScroll() const {
  // The last row has no gap below it: 10 items at a pitch of 88 with spacing 8 make 872 units, so
  // a view of 400 scrolls up to 472.
  float content = float(itemCount) * Pitch() - spacing;
  return std::max(0.0f, content - viewHeight);
}

void ScrollList::SetScroll(float offset) { scroll = std::clamp(offset, 0.0f, MaxScroll()); }

void ScrollList::ScrollToIndex(int index) { SetScroll(float(std::max(0, index)) * Pitch()); }

int ScrollList::RowIndex(const GameObject& row) const {
  for (const Row& r : rows) {
    if (r.object.Get() == &row) return r.index;
  }
  return -1;
}

void ScrollList::Arrange(float height) {
  viewHeight = std::max(0.0f, height);
  scroll = std::clamp(scroll, 0.0f, MaxScroll());
  std::erase_if(rows, [](const Row& r) { return !r.object; });
  // One extra row covers a view that cuts rows at both ends: 400 / 88 rounds up to 5, so 6.
  size_t needed = size_t(std::ceil(viewHeight / Pitch())) + 1;
  needed = std::min(needed, size_t(itemCount));
  while (rows.size() < needed && createRow) {
    GameObject& row = createRow(Object());
    if (!row.GetComponent<RectTransform>()) row.AddComponent<RectTransform>();
    rows.push_back({Ref<GameObject>(&row), -1});
  }
  int first = int(std::floor(scroll / Pitch()));
  // Slot i shows the visible index that equals i modulo the row count, so scrolling by one
  // row re-binds one row.
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject& obj = *rows[i].object;
    size_t n = rows.size();
    // With 6 rows and first = 7, slot 1 shows 7 and slot 0 shows 12.
    int index = first + int((i + n - size_t(first) % n) % n);
    if (index >= itemCount) {
      if (obj.ActiveSelf()) obj.SetActive(false);
      // The -1 forces a bind when the row comes back.
      rows[i].index = -1;
      continue;
    }
    if (!obj.ActiveSelf()) obj.SetActive(true);
    auto* rt = obj.GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {0, float(index) * Pitch() - scroll};
    rt->sizeDelta = {0, rowHeight};
    if (rows[i].index != index || rebindAll) {
      rows[i].index = index;
      if (bindRow) bindRow(obj, index);
    }
  }
  rebindAll = false;
}

void ScrollList::RemapReferences(const CloneMap& map) {
  for (Row& r : rows) map.Remap(r.object);
}

}  // namespace bw::engine
