#pragma once
// A vertical recycling list: it keeps only enough row objects to fill its rectangle and
// re-binds them to item indexes as the list scrolls (drag or wheel). Rows are children of
// the list's object; drawing is clipped to the list's rectangle.
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace bw::engine {

class GameObject;

/// A scrolling list of `ItemCount()` rows of `rowHeight`.
class ScrollList : public ClonableComponent<ScrollList>, public IPointerHandler {
 public:
  float rowHeight = 80.0f;
  float spacing = 8.0f;
  /// Makes one row object under `parent` (the list's object).
  std::function<GameObject&(GameObject& parent)> createRow;
  /// Shows item `index` (0-based) in `row`.
  std::function<void(GameObject& row, int index)> bindRow;

  /// Sets the number of items and re-binds every row.
  void SetItemCount(int count);
  int ItemCount() const { return itemCount; }
  /// Re-binds the visible rows to the same indexes (after the items changed).
  void RefreshRows();
  float Scroll() const { return scroll; }
  void SetScroll(float offset);
  float MaxScroll() const;
  /// Scrolls so that item `index` is at the top (as far as the list allows).
  void ScrollToIndex(int index);
  /// The item index a row object shows, or -1.
  int RowIndex(const GameObject& row) const;
  size_t RowObjectCount() const { return rows.size(); }

  /// Places and binds the rows for a list rectangle of this height (the UI system calls it
  /// each frame before drawing the rows).
  void Arrange(float viewHeight);

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEventData& e) override { SetScroll(scroll - e.delta.y); }
  bool HandlesScroll() const override { return true; }
  void OnScroll(const PointerEventData& e) override { SetScroll(scroll - e.wheel * rowHeight); }
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Row {
    Ref<GameObject> object;
    int index = -1;
  };
  float Pitch() const { return rowHeight + spacing > 1.0f ? rowHeight + spacing : 1.0f; }
  std::vector<Row> rows;
  int itemCount = 0;
  float scroll = 0.0f;
  float viewHeight = 0.0f;
  bool rebindAll = false;
};

}  // namespace bw::engine
