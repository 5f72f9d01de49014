#pragma once
// Sets a recycling list up for a new number of items.
#include "engine/scene/Component.h"
#include "engine/ui/ScrollList.h"

namespace bw {

/// Rebuilds its target list's rows for a count of items.
class ItemCountChange : public engine::Component {
 public:
  /// Set in the scene; not read by any operation.
  int hopeCount = 0;
  engine::Ref<engine::ScrollList> targetScrollView;

  void OnChangeItemCount(int count) {
    if (targetScrollView) targetScrollView->SetItemCount(count);
  }
};

}  // namespace bw
