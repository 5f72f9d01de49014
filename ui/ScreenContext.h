#pragma once
// What a screen hands to the rules and uses around them: the records, the game data, the
// popups and the object pool. A screen holds one; members left null are taken from the
// scene's singletons when the screen asks, so the game needs no wiring and a test can give
// its own.
#include "data/GameDataBase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw {

class ObjectPool;
class PopupView;

/// The context of a screen.
struct ScreenContext {
  UserInfoDataBase* profile = nullptr;
  UserBattleDataBase* progress = nullptr;
  const GameDataBase* data = nullptr;
  PopupView* popups = nullptr;
  ObjectPool* pools = nullptr;

  /// The given record, or the loaded one.
  UserInfoDataBase& Profile() const;
  UserBattleDataBase& Progress() const;
  /// The given data, or the loaded data; null before any is loaded.
  const GameDataBase* Data() const;
  /// The given popup view, or the scene's; null when there is none.
  PopupView* Popups() const;
  ObjectPool* Pools() const;
  /// The stat sheet built from the game data now; empty without data.
  StatSheet BuildStats() const;
};

}  // namespace bw
