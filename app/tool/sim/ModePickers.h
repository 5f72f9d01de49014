#pragma once
// The battle choices of the modes that open later in a career: the Devildom invasion, the
// boss rushes and the portal. Each plays only once its entry screen opens and, where the mode
// has keys, while a key is there; the keys are refreshed by the entry screens' own rules on
// the simulated clock.
#include <map>
#include <optional>

#include "Career.h"

namespace bw::sim {

/// When a battle may be tried again: after a loss the wait doubles with every loss in a row
/// (from `base`, at most `cap`); a win ends the run of losses.
struct RetryClock {
  double readyAt = -1e18;
  int losses = 0;
  bool Ready(double now) const { return now >= readyAt; }
  void Wait(double now, double seconds) { readyAt = now + seconds; }
  void Lost(double now, double base, double cap);
  void Won() { losses = 0; }
};

/// Invasion: once it opens, a normal stage one past the best cleared while a key is there;
/// after a loss there the keys go on subjugating the best stage until it is tried again.
/// Each boss is fought at most once per half hour (bosses need no key). After losses the
/// waits double (half an hour, an hour, ... at most eight hours).
class InvasionPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
  void OnStarted(const BattleChoice& choice, double gameSeconds) override;
  void OnWon(const BattleChoice& choice, double gameSeconds) override;
  void OnLost(const BattleChoice& choice, double gameSeconds) override;

 private:
  RetryClock& ClockOf(const BattleChoice& choice);
  RetryClock frontier_;
  std::map<int64_t, RetryClock> bosses_;
};

/// Boss rushes: once the rush screen opens, a rush (Money2 first) that holds a key, each rush
/// at most once per half hour (a rush that clears no stage spends no key). The rush climbs
/// until it fails; then the reward is taken.
class BossRushPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
  void OnStarted(const BattleChoice& choice, double gameSeconds) override;

 private:
  std::map<BattleModeType, double> startedAt_;
};

/// Portal bosses: once the portal opens, first-clear rewards are claimed, then a boss stage
/// one past the best cleared while a key is there; after a loss there the keys go on
/// subjugating the best stage until it is tried again (an hour later, doubling with every
/// loss in a row, at most eight hours).
class PortalBossPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
  void OnWon(const BattleChoice& choice, double gameSeconds) override;
  void OnLost(const BattleChoice& choice, double gameSeconds) override;

 private:
  RetryClock clock_;
};

/// Portal normal stages: once the portal opens, from one past the best cleared, chaining with
/// automatic retry (a time-out starts again at that stage).
class PortalNormalPicker : public IBattlePicker {
 public:
  std::optional<BattleChoice> Pick(Career& career) override;
};

}  // namespace bw::sim
