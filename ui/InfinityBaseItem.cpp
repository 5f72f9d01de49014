/*
 * Ties the rows of a recycling list to the data they show. The list calls bindRow with a row
 * object and an index, the row stores both, and a grid row goes on to number its cells, which
 * redraw in Refresh.
 */
#include "ui/InfinityBaseItem.h"

namespace bw {

void InfinityBaseItem::Reload(engine::ScrollList& target, int index) {
  list = &target;
  rowIndex = index;
}

void InfinityBaseItem::SelfReload() {
  // Does nothing before the first binding. Reload is virtual, so a grid row renumbers its cells
  // too.
  if (list && rowIndex >= 0) Reload(*list, rowIndex);
}

void BindRowsTo(engine::ScrollList& list) {
  engine::Ref<engine::ScrollList> ref(&list);
  list.bindRow = [ref](engine::GameObject& row, int index) {
    InfinityBaseItem* item = row.GetComponent<InfinityBaseItem>();
    if (item != nullptr && ref) item->Reload(*ref, index);
  };
}

void InfinityBaseItemGridChild::Init(InfinityBaseItemGridParent& parent, int number) {
  gridParent = &parent;
  idx = number;
  Refresh();
}

int InfinityBaseItemGridParent::ChildCount() {
  if (childs.empty()) {
    for (auto* c : Object().GetComponentsInChildren<InfinityBaseItemGridChild>(true)) {
      childs.emplace_back(c);
    }
  }
  return static_cast<int>(childs.size());
}

void InfinityBaseItemGridParent::Reload(engine::ScrollList& target, int index) {
  InfinityBaseItem::Reload(target, index);
  int count = ChildCount();
  for (int i = 0; i < count; ++i) {
    if (InfinityBaseItemGridChild* child = childs[size_t(i)].Get()) {
      // Cell numbers start at 1: with 4 cells, row 2 shows 9 to 12.
      child->Init(*this, i + index * count + 1);
    }
  }
}

}  // namespace bw
