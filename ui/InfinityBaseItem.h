#pragma once
// Rows of recycling lists: the row base that remembers which row index it shows, and the
// grid row whose cells show several items side by side.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollList.h"

namespace bw {

/// A row object of a recycling list, re-bound to a row index as the list scrolls.
class InfinityBaseItem : public engine::Component {
 public:
  engine::Ref<engine::ScrollList> list;
  int rowIndex = -1;

  /// Binds the row to `rowIndex` of `list` (the list calls it through BindRowsTo).
  virtual void Reload(engine::ScrollList& list, int rowIndex);
  /// Binds the row again to its current index.
  void SelfReload();
};

/// Makes `list` bind its rows through the InfinityBaseItem on each row object.
void BindRowsTo(engine::ScrollList& list);

class InfinityBaseItemGridParent;

/// One cell of a grid row; item screens derive their cells and draw item `idx` in Refresh.
class InfinityBaseItemGridChild : public engine::Component {
 public:
  engine::Ref<engine::Component> gridParent;
  /// The 1-based number of the item the cell shows.
  int idx = 0;

  virtual void Init(InfinityBaseItemGridParent& parent, int idx);
  virtual void Refresh() {}
};

/// A row of k cells: row r shows items r*k + 1 to r*k + k.
class InfinityBaseItemGridParent : public InfinityBaseItem {
 public:
  /// The cells, found below the row (inactive ones included) when first needed.
  std::vector<engine::Ref<InfinityBaseItemGridChild>> childs;

  void Reload(engine::ScrollList& list, int rowIndex) override;
  int ChildCount();
};

}  // namespace bw
