#pragma once
// brambleway-tool battle --system BossRush: plays boss rushes headless.
#include <string>
#include <vector>

namespace bw::tool {

/// The usage lines of the boss rush options.
extern const char* const Boss_Rush_Usage;
/// Runs `battle` with `--system BossRush` (the arguments as given to `battle`).
int RunBossRushBattle(const std::vector<std::string>& args);

}  // namespace bw::tool
