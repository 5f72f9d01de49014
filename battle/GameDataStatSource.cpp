/*
 * Forwards stat requests to a borrowed GameDataBase, which must outlive it.
 */
#include "battle/GameDataStatSource.h"

#include "data/GameDataBase.h"

namespace bw {

StatSheet GameDataStatSource::GetAllStats() { return data_->GetAllStats(); }

}  // namespace bw
