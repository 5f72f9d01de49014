#pragma once
// Operations shared by the battle-progress records: stage progress, regenerating keys and
// crafted-piece lists. They hold no data; each record keeps its own stored fields.
#include <algorithm>
#include <cstdint>
#include <span>

#include "core/DateTime.h"
#include "core/ServerTime.h"

namespace bw {

/// Progress checks over a stored `clearStageNum` (int64): how far the player has cleared.
template <typename Derived>
class StageProgress {
 public:
  /// True when stage `clearStageNum` is beyond what has been cleared.
  bool IsFirstClearStage(int64_t clearStageNum) const { return clearStageNum > Cleared(); }
  /// Raises the cleared count to `clearStageNum`; never lowers it.
  void SetFirstClearStage(int64_t clearStageNum) {
    auto& cleared = Self().clearStageNum;
    if (clearStageNum > cleared) cleared = clearStageNum;
  }
  /// Cleared stages and the next one may be entered.
  bool AllowEnterStage(int64_t stageNum) const { return Cleared() + 1 >= stageNum; }
  bool IsClearStage(int64_t stageNum) const { return stageNum <= Cleared(); }

  friend bool operator==(const StageProgress&, const StageProgress&) { return true; }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  int64_t Cleared() const { return static_cast<const Derived&>(*this).clearStageNum; }
};

/// Keys that regenerate on the server clock: one key falls due every
/// `Derived::Key_Interval_Seconds` after the previous due time (`keyAddTime`).
template <typename Derived>
class KeyTimer {
 public:
  /// False and no change when there are fewer than `count` keys.
  bool UseKey(int32_t count) {
    auto& keys = Self().keyCount;
    if (count < 0 || keys < count) return false;
    keys -= count;
    return true;
  }
  /// Adds keys; the cap belongs to the screen that shows them.
  void AddKey(int32_t count) { Self().keyCount += count; }
  /// The next key is due one interval after the previous due time.
  void AddKeyAddTime() { Self().keyAddTime = Later(Self().keyAddTime, 1); }
  /// The next key is due one interval from now.
  void AddKeyAddTimeByNow() { Self().keyAddTime = Later(ServerTime::UtcTime, 1); }

  // The cap is the caller's: the key screens work it out from the key formulas and the stat
  // sheet in the data layer, which this layer cannot see.

  /// Adds every key that fell due by now, stopping at `cap`; the due time moves one interval
  /// per key added, so after a long absence it stays in the past. Returns the keys added.
  int32_t RegenerateKeys(int32_t cap) {
    auto& self = Self();
    const DateTime now = ServerTime::UtcTime;
    if (self.keyCount >= cap || self.keyAddTime > now) return 0;
    const int64_t due = (now.ticks - self.keyAddTime.ticks) / IntervalTicks() + 1;
    const auto added = static_cast<int32_t>(std::min<int64_t>(due, cap - self.keyCount));
    self.keyCount += added;
    self.keyAddTime = Later(self.keyAddTime, added);
    return added;
  }

  /// Spends keys as every battle entry does: leaving the full state (at or above `cap`)
  /// restarts the clock from now. False and no change when there are too few keys.
  bool SpendKeys(int32_t count, int32_t cap) {
    if (count < 0 || Self().keyCount < count) return false;
    if (Self().keyCount >= cap) AddKeyAddTimeByNow();
    return UseKey(count);
  }

  friend bool operator==(const KeyTimer&, const KeyTimer&) { return true; }

 private:
  static constexpr int64_t IntervalTicks() {
    return Derived::Key_Interval_Seconds * DateTime::Ticks_Per_Second;
  }
  Derived& Self() { return static_cast<Derived&>(*this); }
  static DateTime Later(DateTime from, int64_t intervals) {
    return {from.ticks + intervals * IntervalTicks(), from.kind};
  }
};

/// A list of crafted piece numbers (`makedList`) and the set-completion check.
template <typename Derived>
class MadeList {
 public:
  bool IsMaked(int32_t idx) const { return Made().Contains(idx); }
  /// Records a crafted piece once.
  void AddMakedEquipment(int32_t idx) {
    if (!IsMaked(idx)) static_cast<Derived&>(*this).makedList.Add(idx);
  }
  /// Every piece number of the set definition is crafted (true for an empty definition).
  /// The definition comes from the authored set data, passed in by the caller.
  bool IsComplete(std::span<const int32_t> pieceIdxs) const {
    return std::all_of(pieceIdxs.begin(), pieceIdxs.end(), [&](int32_t i) { return IsMaked(i); });
  }
  /// The same for a set definition given as pieces with an `idx` (the authored set data).
  template <typename Pieces>
  requires requires(const Pieces& p) { p.begin()->idx; }
  bool IsComplete(const Pieces& pieces) const {
    return std::all_of(pieces.begin(), pieces.end(), [&](const auto& p) { return IsMaked(p.idx); });
  }

  friend bool operator==(const MadeList&, const MadeList&) { return true; }

 private:
  const auto& Made() const { return static_cast<const Derived&>(*this).makedList; }
};

}  // namespace bw
