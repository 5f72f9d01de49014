/*
 * Shows one leaderboard at a time and lets the player switch between boards. Opening or switching
 * sets board_ and calls Load, which resets the screen and asks GoogleServiceSystem for the
 * entries; ShowBoard fills the rows when the answer comes. Since answers arrive later, each
 * request is numbered and callbacks hold a Ref to the view rather than a bare pointer.
 */
#include "services/cloud/LeaderboardView.h"

#include "services/cloud/GoogleServiceSystem.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"

namespace bw {

// board_ counts from 1 while Boards is indexed from 0. An empty or unknown id matches nothing and
// leaves the first board chosen.
void LeaderboardView::OpenBoard(const std::string& board) {
  board_ = 1;
  for (size_t i = 0; i < Boards.size(); ++i) {
    if (board == Boards[i]) board_ = static_cast<int>(i) + 1;
  }
  Open();
  Load();
}

// Pressing the button of the board already shown does nothing, so it starts no new request.
void LeaderboardView::ButtonBoard(int n) {
  if (n < 1 || n > static_cast<int>(Boards.size()) || n == board_) return;
  board_ = n;
  Load();
}

void LeaderboardView::Load() {
  ColorSystem* colors = ColorSystem::Inst();
  for (size_t i = 0; i < boardButtons.size(); ++i) {
    auto* image =
        boardButtons[i] ? boardButtons[i]->Object().GetComponent<engine::Image>() : nullptr;
    if (image && colors) {
      SetColor(*image, colors->GetToggleButtonColorBlue(static_cast<int>(i) + 1 == board_));
    }
  }
  // Hides the previous board's rows so they are not seen under the new board's button while the
  // answer is awaited.
  if (rowRoot) {
    for (size_t i = 0; i < rowRoot->ChildCount(); ++i) rowRoot->Child(i).SetActive(false);
  }
  if (statusText) SetText(*statusText, Translate("LeaderboardHint-1"));
  if (mineText) SetText(*mineText, "");
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  if (!games) return;
  // If request 4 asks for one board and request 5 for the next, a late answer to 4 no longer
  // equals request_ and is dropped instead of overwriting the newer board.
  const int request = ++request_;
  engine::Ref<engine::Component> self(this);
  games->LoadLeaderboard(Boards[static_cast<size_t>(board_ - 1)], Row_Count,
                         [self, request](const GamesCall<std::vector<LeaderboardEntry>>& top,
                                         const std::optional<LeaderboardEntry>& mine) {
                           auto* view = static_cast<LeaderboardView*>(self.Get());
                           if (view && request == view->request_) view->ShowBoard(top, mine);
                         });
}

void LeaderboardView::ShowBoard(const GamesCall<std::vector<LeaderboardEntry>>& top,
                                const std::optional<LeaderboardEntry>& mine) {
  if (statusText) {
    // A failed call and an empty board get different hints; with entries to show the text is
    // blanked.
    const char* key = !top.status.ok      ? "LeaderboardHint-2"
                      : top.value.empty() ? "LeaderboardHint-3"
                                          : nullptr;
    SetText(*statusText, key ? Translate(key) : "");
  }
  if (rowRoot) {
    for (int i = 1; i <= Row_Count; ++i) {
      engine::GameObject* row = rowRoot->FindChild("row:" + std::to_string(i));
      if (!row) continue;
      // Row i takes entry i - 1. With 7 entries rows 1 to 7 are shown and the rest hidden; a
      // failed call hides them all.
      const bool shown = top.status.ok && i <= static_cast<int>(top.value.size());
      row->SetActive(shown);
      if (!shown) continue;
      const LeaderboardEntry& e = top.value[static_cast<size_t>(i - 1)];
      auto set = [&](const char* part, const std::string& text) {
        if (engine::GameObject* child = row->FindChild(part)) {
          if (auto* t = child->GetComponent<engine::Text>()) SetText(*t, text);
        }
      };
      set("Rank", std::to_string(e.rank));
      set("Name", e.displayName);
      set("Score", std::to_string(e.score));
    }
  }
  if (mineText) {
    std::string line = Translate("LeaderboardHint-4");
    if (mine) {
      line += "  " + std::to_string(mine->rank) + "  ·  " + mine->displayName + "  ·  " +
              std::to_string(mine->score);
    } else {
      line += "  -";
    }
    SetText(*mineText, line);
  }
}

void LeaderboardView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<LeaderboardView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Object("rowRoot", rowRoot);
  b.Component("statusText", statusText);
  b.Component("mineText", mineText);
  engine::Ref<engine::Component> self(this);
  for (size_t i = 0; i < boardButtons.size(); ++i) {
    b.Component("board" + std::to_string(i + 1) + "Button", boardButtons[i]);
    // Each listener captures its own copy of the 1-based board number, as ButtonBoard expects; the
    // loop index would be off by one.
    const int n = static_cast<int>(i) + 1;
    boardButtons[i]->AddListener([self, n] {
      if (auto* v = static_cast<LeaderboardView*>(self.Get())) v->ButtonBoard(n);
    });
  }
  closeButton->AddListener([self] {
    if (auto* v = static_cast<LeaderboardView*>(self.Get())) v->Close();
  });
}

}  // namespace bw
