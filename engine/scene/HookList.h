#pragma once
// The components a scene calls for one per-frame hook, in creation order. Showing or hiding a
// component costs about log(n): a hidden one leaves a hole that showing it again refills, new
// ones wait in a short sorted side list, and both are folded in once a pass is over.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw::engine {

class Component;

class HookList {
 public:
  /// Where a pass stands: the creation number it reached, and its places in both lists.
  struct Cursor {
    uint64_t last = 0;
    size_t main = 0;
    size_t added = 0;
    uint64_t version = ~uint64_t{0};
  };

  void Add(Component& component);
  void Remove(Component& component);
  void Clear();
  /// The next component after `cursor.last`, or nullptr at the end. Components added or
  /// removed since the previous call are taken into account.
  Component* Next(Cursor& cursor) const;
  /// A pass begins or ends; the last one to end folds the side list in.
  void BeginPass() { ++passes_; }
  void EndPass();
  size_t Size() const { return live_; }

 private:
  struct Slot {
    uint64_t order;
    Component* component;  // nullptr: a hole left by a removed component
  };
  static std::vector<Slot>::const_iterator After(const std::vector<Slot>& slots, uint64_t order);
  static std::vector<Slot>::iterator Find(std::vector<Slot>& slots, uint64_t order);
  void Fold();

  std::vector<Slot> main_;   // sorted by creation number, with holes
  std::vector<Slot> added_;  // sorted by creation number, no holes; none of them in main_
  size_t holes_ = 0;
  size_t live_ = 0;
  uint64_t version_ = 0;
  int passes_ = 0;
};

}  // namespace bw::engine
