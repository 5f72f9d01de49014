/*
 * Keeps components sorted by creation number across two vectors, so a pass can walk them in order
 * while its own calls add and remove entries. Every change to either vector bumps version_, which
 * tells a cursor that its stored indices are stale and must be searched again from the last number
 * it returned. Fold merges both vectors into one without holes.
 */
#include "engine/scene/HookList.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace bw::engine {

std::vector<HookList::Slot>::const_iterator HookList::After(const std::vector<Slot>& slots,
                                                            uint64_t order) {
  return std::upper_bound(slots.begin(), slots.end(), order,
                          [](uint64_t o, const Slot& s) { return o < s.order; });
}

std::vector<HookList::Slot>::iterator HookList::Find(std::vector<Slot>& slots, uint64_t order) {
  auto it = std::lower_bound(slots.begin(), slots.end(), order,
                             [](const Slot& s, uint64_t o) { return s.order < o; });
  return it != slots.end() && it->order == order ? it : slots.end();
}

void HookList::Add(Component& component) {
  const uint64_t order = component.CreationOrder();
  // A hole with this number is refilled in place, which keeps main_ sorted without moving a slot.
  if (auto it = Find(main_, order); it != main_.end()) {
    if (it->component != nullptr) return;
    it->component = &component;
    --holes_;
  } else {
    auto at = std::lower_bound(added_.begin(), added_.end(), order,
                               [](const Slot& s, uint64_t o) { return s.order < o; });
    if (at != added_.end() && at->order == order) return;
    added_.insert(at, Slot{order, &component});
    // Each insert shifts the tail of added_, so it is folded early once large: with 800 slots in
    // main_, at the 165th entry.
    if (passes_ == 0 && added_.size() > 64 + main_.size() / 8) Fold();
  }
  ++live_;
  ++version_;
}

void HookList::Remove(Component& component) {
  const uint64_t order = component.CreationOrder();
  if (auto it = Find(main_, order); it != main_.end()) {
    if (it->component == nullptr) return;
    it->component = nullptr;
    ++holes_;
  } else if (auto at = Find(added_, order); at != added_.end()) {
    added_.erase(at);
  } else {
    return;
  }
  --live_;
  ++version_;
  if (passes_ == 0 && holes_ > 64 + main_.size() / 2) Fold();
}

void HookList::Clear() {
  main_.clear();
  added_.clear();
  holes_ = live_ = 0;
  ++version_;
}

// Merges the two sorted vectors on the fly. With last = 5, main_ holding 3, 5, 9 and added_
// holding 7, the searches land on 9 and 7, and 7 is returned first.
Component* HookList::Next(Cursor& cursor) const {
  if (cursor.version != version_) {
    cursor.version = version_;
    cursor.main = static_cast<size_t>(After(main_, cursor.last) - main_.begin());
    cursor.added = static_cast<size_t>(After(added_, cursor.last) - added_.begin());
  }
  while (cursor.main < main_.size() && main_[cursor.main].component == nullptr) ++cursor.main;
  const Slot* m = cursor.main < main_.size() ? &main_[cursor.main] : nullptr;
  const Slot* a = cursor.added < added_.size() ? &added_[cursor.added] : nullptr;
  if (m == nullptr && a == nullptr) return nullptr;
  const bool fromMain = a == nullptr || (m != nullptr && m->order < a->order);
  const Slot& s = fromMain ? *m : *a;
  ++(fromMain ? cursor.main : cursor.added);
  cursor.last = s.order;
  return s.component;
}

void HookList::EndPass() {
  if (--passes_ == 0 && (holes_ > 0 || !added_.empty())) Fold();
}

void HookList::Fold() {
  std::vector<Slot> merged;
  merged.reserve(live_);
  auto a = added_.begin();
  for (const Slot& s : main_) {
    if (s.component == nullptr) continue;
    for (; a != added_.end() && a->order < s.order; ++a) merged.push_back(*a);
    merged.push_back(s);
  }
  // Whatever is left of added_ is newer than the last live slot of main_.
  merged.insert(merged.end(), a, added_.end());
  main_ = std::move(merged);
  added_.clear();
  holes_ = 0;
  ++version_;
}

}  // namespace bw::engine
