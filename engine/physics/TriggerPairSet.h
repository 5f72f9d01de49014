#pragma once
// The trigger contacts that stand, by the two colliders' creation numbers (a < b), in one
// open-addressing array. Each physics step marks the pairs it finds (one probe each) and then
// sweeps the array in order for the pairs it did not find, so telling which contacts began or
// ended costs no sort of every contact.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw::engine {

class TriggerPairSet {
 public:
  enum class Mark { Repeat, Began, Stands };

  /// Room for `more` pairs beyond those held. The array is rebuilt when it is too full, or
  /// when it is mostly empty, so that a sweep stays in proportion to the contacts.
  void Reserve(size_t more) {
    const size_t need = live_ + more;
    const bool roomy = (need + erased_) * 2 <= slots_.size();
    if (roomy && (slots_.size() <= 64 || need * 8 >= slots_.size())) return;
    size_t capacity = 16;
    while (capacity < need * 2) capacity *= 2;
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    mask_ = capacity - 1;
    erased_ = 0;
    for (const Slot& s : old) {
      if (!s.Holds()) continue;
      size_t i = Hash(s.a, s.b) & mask_;
      while (slots_[i].a != Empty || slots_[i].b != Empty) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }
  /// Marks the pair as found in step `stamp` (never 0) and says whether it was found earlier
  /// in the same step, is new, or stood before. Call Reserve first.
  Mark Find(uint64_t a, uint64_t b, uint64_t stamp) {
    Slot* hole = nullptr;
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.a == a && s.b == b) {
        const bool repeat = s.stamp == stamp;
        s.stamp = stamp;
        return repeat ? Mark::Repeat : Mark::Stands;
      }
      if (s.a == Erased && s.b == Erased) {
        if (hole == nullptr) hole = &s;
      } else if (s.a == Empty && s.b == Empty) {
        if (hole != nullptr) {
          --erased_;
        } else {
          hole = &s;
        }
        *hole = Slot{a, b, stamp};
        ++live_;
        return Mark::Began;
      }
    }
  }
  /// Removes every pair not marked in step `stamp`, calling `ended(a, b)` for each.
  template <class F>
  void Sweep(uint64_t stamp, F&& ended) {
    for (Slot& s : slots_) {
      if (!s.Holds() || s.stamp == stamp) continue;
      ended(s.a, s.b);
      s = Slot{Erased, Erased, 0};
      --live_;
      ++erased_;
    }
  }
  void Erase(uint64_t a, uint64_t b) {
    if (slots_.empty()) return;
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.a == a && s.b == b) {
        s = Slot{Erased, Erased, 0};
        --live_;
        ++erased_;
        return;
      }
      if (s.a == Empty && s.b == Empty) return;
    }
  }
  size_t Size() const { return live_; }

 private:
  // Real pairs have a < b, so a == b marks a slot that holds none.
  static constexpr uint64_t Empty = 0;
  static constexpr uint64_t Erased = 1;
  struct Slot {
    uint64_t a = Empty, b = Empty;
    uint64_t stamp = 0;
    bool Holds() const { return a != b; }
  };
  static size_t Hash(uint64_t a, uint64_t b) {
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29));
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t live_ = 0;
  size_t erased_ = 0;
};

}  // namespace bw::engine
