#pragma once
// The in-game leaderboard: a tab per board of the games service, the top 25 with ranks, names
// and scores, and the player's own rank.
#include <array>
#include <string>
#include <vector>

#include "services/cloud/GamesServiceClient.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

class LeaderboardView : public BaseViewEscapeStatic<LeaderboardView> {
 public:
  static constexpr int Row_Count = 25;
  static constexpr std::array<const char*, 3> Boards = {"leaderboard_total_magic_power",
                                                        "leaderboard_highest_devildom_stage",
                                                        "leaderboard_highest_portal_stage"};

  engine::Ref<engine::Button> closeButton;
  std::array<engine::Ref<engine::Button>, 3> boardButtons;
  engine::Ref<engine::GameObject> rowRoot;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Text> mineText;

  /// Opens on `board` (an id of Boards; anything else: the first).
  void OpenBoard(const std::string& board);
  /// The tab buttons: board n (1 to 3).
  void ButtonBoard(int n);
  /// Shows a loaded board (also what tests call).
  void ShowBoard(const GamesCall<std::vector<LeaderboardEntry>>& top,
                 const std::optional<LeaderboardEntry>& mine);
  int CurrentBoard() const { return board_; }

  void BindLayout(LayoutBinder& binder) override;

 private:
  void Load();
  int board_ = 1;
  int request_ = 0;  // answers of an older tab are dropped
};

}  // namespace bw
