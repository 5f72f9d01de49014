// The registry's loader lives with the records it names.
#include "save/DataBaseRoot.h"

#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw {

void DataBaseRoot::LoadUserData() {
  userDataBaseList.clear();
  UserDataBase<UserInfoDataBase>::Load();
  UserDataBase<UserBattleDataBase>::Load();
  UserDataBase<VersionChecker>::Load();
}

}  // namespace bw
