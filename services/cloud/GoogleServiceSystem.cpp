/*
 * Talks to the games service for the main scene: sign-in, the saved-game slot, scores and
 * achievements. Blocking client calls are handed to Run, which starts each on a worker; Pump later
 * gives the finished result to its follow-up on the thread that calls Update. Workers work on
 * copies of the client pointer, the account and the arguments, so members, links and the record
 * registry stay with the main thread and need no locks. Saving reads the slot, may ask the player,
 * then writes; loading reads, asks, then swaps the registry's records. Both report their end
 * through the one cloudSaveCompleteAction.
 */
#include "services/cloud/GoogleServiceSystem.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "core/DataBaseRegistry.h"
#include "core/HttpDate.h"
#include "engine/PreferenceStore.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw {

// One started call: the future of its worker and the follow-up for its result. The IPending base
// hides T, so calls with different result types share one list.
template <class T>
struct GoogleServiceSystem::Pending final : IPending {
  std::future<T> future;
  std::function<void(T)> then;
  bool Ready() const override {
    // A zero wait only polls, so a frame is not held up by a call still running.
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  void Finish() override {
    // get() empties the future, so Finish may run only once per entry; Pump takes the entry out of
    // the list first. An exception thrown by the work would surface here.
    T value = future.get();
    if (then) then(std::move(value));
  }
};

// The parameter has the member's name and is moved from first, so the client must be built from
// this->links. This relies on links being declared before client in the class.
GoogleServiceSystem::GoogleServiceSystem(GamesServiceLinks links)
    : links(std::move(links)),
      client(std::make_shared<GamesServiceClient>(this->links.http, this->links.serviceUrl)) {}

// Cancel comes first so that workers still in a call end soon; otherwise clearing the list would
// wait until they ran out. Dropping an entry does not call Finish, so no follow-up reaches the
// half-destroyed object.
GoogleServiceSystem::~GoogleServiceSystem() {
  client->Cancel();
  pending.clear();  // each future waits for its worker
}

// Must be called on the main thread, since it appends to pending without a lock. The work must not
// touch members; what it needs is captured by value.
template <class R>
void GoogleServiceSystem::Run(std::function<R()> work, std::function<void(R)> then) {
  auto p = std::make_unique<Pending<R>>();
  // The async policy is needed: deferred work would start only at get(), its wait_for would never
  // report ready, and Pump would leave it in the list for good.
  p->future = std::async(std::launch::async, std::move(work));
  p->then = std::move(then);
  pending.push_back(std::move(p));
}

void GoogleServiceSystem::Update(float dt) {
  (void)dt;
  Pump();
}

void GoogleServiceSystem::Pump() {
  // Answers may start further calls: take the ready ones out first.
  std::vector<std::unique_ptr<IPending>> ready;
  // Moving an entry out leaves a null in its place, which the erase below drops. Follow-ups that
  // call Run then append to a list no loop is walking, and their calls are looked at by a later
  // Pump.
  for (auto& p : pending) {
    if (p->Ready()) ready.push_back(std::move(p));
  }
  std::erase(pending, nullptr);
  for (auto& p : ready) p->Finish();
}

void GoogleServiceSystem::Log(const std::string& line) const {
  if (links.log) links.log(line);
}

std::string GoogleServiceSystem::Text(const std::string& key) const {
  return links.translate ? links.translate(key) : key;
}

// Ends a save or load and tells its caller once. The action is moved out and the member cleared
// before the call, so an action that starts another save or load can set its own without losing it
// on return.
void GoogleServiceSystem::Complete(int result) {
  auto action = std::move(cloudSaveCompleteAction);
  cloudSaveCompleteAction = nullptr;
  if (action) action(result);
}

// Ticks are 100 ns, so 10,000 make a millisecond: 25,000 ticks give 2 ms. A server clock behind
// the profile's start time gives 0, as does a missing profile or clock.
int64_t GoogleServiceSystem::LocalPlaySpanMs() const {
  UserInfoDataBase* profile = links.profile ? links.profile() : nullptr;
  if (!profile || !links.serverNow) return 0;
  const int64_t ticks = links.serverNow().ticks - profile->firstStartTime.ticks;
  return std::max<int64_t>(0, ticks / 10'000);
}

// 93,784,005 ms is 93,784 s and 5 ms: one day, then 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4
// seconds, giving "1.02:03:04.0050000".
std::string GoogleServiceSystem::FormatTimeSpan(int64_t milliseconds) {
  const bool negative = milliseconds < 0;
  // The magnitude is taken in unsigned arithmetic because negating the smallest int64_t would
  // overflow.
  const uint64_t ms =
      negative ? 0 - static_cast<uint64_t>(milliseconds) : static_cast<uint64_t>(milliseconds);
  const uint64_t seconds = ms / 1000, fraction = ms % 1000;
  const uint64_t days = seconds / 86400;
  char text[64];
  int n = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
  if (days > 0) n += std::snprintf(text + n, sizeof text - n, "%" PRIu64 ".", days);
  n += std::snprintf(text + n, sizeof text - n, "%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                     seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  // Seven fractional digits (100-ns ticks) when there is a fraction.
  if (fraction > 0) std::snprintf(text + n, sizeof text - n, ".%03" PRIu64 "0000", fraction);
  return text;
}

// Signs in with the stored token, or creates an account when there is none. The signingIn flag
// stops a second call during the first, which could otherwise create a second account; it is
// cleared in the follow-up whether the call succeeded or not.
void GoogleServiceSystem::LoginGPGS(std::function<void(bool)> nextAction) {
  if (signedIn || signingIn) return;
  signingIn = true;
  Log("gpgs login start");
  engine::IPreferenceStore* store = links.accountStore ? links.accountStore() : nullptr;
  const std::string token = store ? store->GetString(Token_Key) : "";
  struct Answer {
    GamesCall<GamesAccount> call;
    bool created = false;
  };
  Run<Answer>(
      [client = client, token] {
        if (!token.empty()) {
          // Only a 401 falls through to a new account. A timeout or a server error returns the
          // failed answer instead, so a short outage does not replace the player's account and
          // stored token.
          auto signIn = client->SignIn(token);
          // A token the service does not know (its data was reset): start a new account.
          if (signIn.status.ok || signIn.status.status != 401) return Answer{signIn, false};
        }
        return Answer{client->CreateAccount(""), true};
      },
      [this, nextAction = std::move(nextAction)](const Answer& answer) {
        signingIn = false;
        UserInfoDataBase* profile = links.profile ? links.profile() : nullptr;
        if (answer.call.status.ok) {
          account = answer.call.value;
          signedIn = true;
          engine::IPreferenceStore* store = links.accountStore ? links.accountStore() : nullptr;
          // Only a created account brings a new token to keep. If storing it fails, the sign-in
          // still holds for this run.
          if (answer.created && store) {
            store->SetString(Token_Key, account.token);
            if (!store->Flush()) Log("the games-service account could not be kept on this device");
          }
          Log("gpgs login success");
          if (profile) {
            profile->socialLogin = true;
            profile->userID = account.playerId;
          }
          if (links.showPlayerId) links.showPlayerId(account.playerId);
          PrintLeaderboardTopUsers();
        } else {
          Log("gpgs login false");
          Log(answer.call.status.error);
          if (profile) profile->socialLogin = false;
        }
        if (nextAction) nextAction(answer.call.status.ok);
      });
}

// Ends the session on this side only. The stored token is not removed, so the next LoginGPGS
// returns to the same account.
void GoogleServiceSystem::LogoutGPGS() {
  if (!signedIn) return;
  if (UserInfoDataBase* profile = links.profile ? links.profile() : nullptr) {
    profile->socialLogin = false;
  }
  signedIn = false;
  account = {};
}

void GoogleServiceSystem::PostAllScore(const std::function<void()>& done) {
  UserInfoDataBase* profile = links.profile ? links.profile() : nullptr;
  UserBattleDataBase* battle = links.battle ? links.battle() : nullptr;
  // A profile marked isBugUser posts nothing. Without a sign-in a login is started, but these
  // scores are not posted afterwards; done still runs at once in both cases.
  if ((profile && profile->isBugUser) || !signedIn) {
    if (!signedIn) LoginGPGS();
    if (done) done();
    return;
  }
  std::vector<std::pair<const char*, int64_t>> scores = {
      {GPGSIds::leaderboard_total_magic_power,
       links.totalMagicPowerExponent ? links.totalMagicPowerExponent() : 0}};
  if (battle) {
    scores.emplace_back(GPGSIds::leaderboard_highest_devildom_stage,
                        battle->devildomInvasionStageData().clearStageNum);
    scores.emplace_back(GPGSIds::leaderboard_highest_portal_stage,
                        battle->portalNormalStageData().clearStageNum);
  }
  // Shared by the callbacks of all posts: it starts at 3, or at 1 without battle data, and the
  // callback that brings it to 0 runs done. Failed posts count too. A plain counter is enough
  // because the callbacks all run on the main thread.
  auto left = std::make_shared<size_t>(scores.size());
  for (const auto& [board, score] : scores) {
    PostLeaderboardScore(board, score, [left, done](bool) {
      if (--*left == 0 && done) done();
    });
  }
}

void GoogleServiceSystem::PostLeaderboardScore(const std::string& id, int64_t point,
                                               std::function<void(bool)> nextAction) {
  if (!signedIn) {
    LoginGPGS();
    return;
  }
  // The account is copied into the work, so a logout while the call runs does not change what the
  // worker reads.
  Run<GamesCall<LeaderboardEntry>>(
      [client = client, account = account, id, point] {
        return client->PostScore(account, id, point);
      },
      [this, nextAction = std::move(nextAction)](const GamesCall<LeaderboardEntry>& answer) {
        if (!answer.status.ok) Log(answer.status.error);
        if (nextAction) nextAction(answer.status.ok);
      });
}

void GoogleServiceSystem::ShowLeaderboardUI() {
  if (!signedIn) {
    LoginGPGS();
    return;
  }
  // The board opens once the player's scores are on it.
  PostAllScore([this] {
    if (links.showLeaderboard) links.showLeaderboard("");
  });
  if (links.tell) links.tell(Text("RankHint-1"), true);
}

void GoogleServiceSystem::ShowLeaderboardUI(const std::string& id) {
  if (!signedIn) {
    LoginGPGS();
    return;
  }
  if (links.showLeaderboard) links.showLeaderboard(id);
  if (links.tell) links.tell(Text("RankHint-1"), true);
}

void GoogleServiceSystem::PostAchievementProgress(const std::string& id, float point) {
  if (!signedIn) {
    LoginGPGS();
    return;
  }
  // The answer is dropped, so a failed report is neither logged nor retried.
  Run<GamesCall<double>>([client = client, account = account, id,
                          point] { return client->ReportAchievement(account, id, point); },
                         [](const GamesCall<double>&) {});
}

void GoogleServiceSystem::ShowAchievementsUI() {
  if (!signedIn) {
    LoginGPGS();
    return;
  }
  Log("the games service's achievements are shown on its web page");
}

// First half of a save: opens the slot to learn its version and played time, then goes on to
// CommitSave. When not signed in it reports that and starts a login; the save itself is not
// resumed afterwards.
void GoogleServiceSystem::SaveGameData(std::function<void(int)> nextAction) {
  if (!signedIn) {
    if (nextAction) nextAction(Result_Not_Signed_In);
    LoginGPGS();
    return;
  }
  cloudSaveCompleteAction = std::move(nextAction);
  Run<GamesCall<std::optional<CloudSlot>>>(
      [client = client, account = account] { return client->ReadSlot(account, Cloud_Save_Name); },
      [this](GamesCall<std::optional<CloudSlot>> opened) {
        if (!opened.status.ok) {
          Log("google cloud save client failed");
          Log(opened.status.error);
          Complete(Result_Failed);
          return;
        }
        Log("google cloud save client success");
        // A slot never written counts as played time 0 and version 0.
        const int64_t stored = opened.value ? opened.value->playedTimeMs : 0;
        const int64_t local = LocalPlaySpanMs();
        if (opened.value) {
          Log("마지막 저장 시간 : " +
              FormatIsoUtc(DateTime::FromUnixSeconds(opened.value->modifiedMs / 1000)));
        }
        // The comparison only picks the log line; a longer stored time does not stop the save
        // here.
        Log((stored > local ? "저장되어있는 게 더 오래했는데 덮어쓰게? : "
                            : "지금 플레이한게 더 길어 정상이다. : ") +
            FormatTimeSpan(stored) + " // " + FormatTimeSpan(local));
        const int64_t base = opened.value ? opened.value->version : 0;
        // A waiting caller marks a save the player asked for, so the stored time is shown and a
        // yes is needed. A no ends with Result_Failed, the same code as a failed call.
        if (cloudSaveCompleteAction && links.ask) {
          links.ask("Play Time : " + FormatTimeSpan(stored) + "\n" + Text("SettingInfo-6"),
                    [this, base](bool yes) {
                      if (yes) {
                        CommitSave(base);
                      } else {
                        Complete(Result_Failed);
                      }
                    });
        } else {
          CommitSave(base);  // the autosave commits without asking
        }
      });
}

// Second half of a save. The records are encoded here, before Run, so the worker sends a fixed
// snapshot while the game goes on changing them. baseVersion is the version seen when the slot was
// opened.
void GoogleServiceSystem::CommitSave(int64_t baseVersion) {
  CloudRecordList list;
  for (const auto& record : DataBaseRegistry::userDataBaseList) list.Add(record);
  CloudSlot slot;
  slot.data = SaveCloudBlob(list);
  slot.playedTimeMs = LocalPlaySpanMs();
  std::string when = FormatIsoUtc(links.serverNow ? links.serverNow() : DateTime{});
  // Turns a stamp like 2024-01-02T03:04:05Z into "2024-01-02 03:04:05 UTC" for the description.
  std::replace(when.begin(), when.end(), 'T', ' ');
  if (!when.empty() && when.back() == 'Z') when.replace(when.size() - 1, 1, " UTC");
  slot.description = "Saved game at " + when;
  Run<GamesCall<bool>>(
      [client = client, account = account, slot = std::move(slot), baseVersion] {
        return client->WriteSlot(account, Cloud_Save_Name, slot, baseVersion);
      },
      [this](const GamesCall<bool>& written) {
        Log(written.status.ok ? "google cloud save result is success"
                              : "google cloud save result is failed");
        if (!written.status.ok) Log(written.status.error);
        Complete(written.status.ok ? Result_Done : Result_Failed);
      });
}

// Mirrors SaveGameData up to the question, but changes nothing without a yes, since a load
// replaces the player's current records.
void GoogleServiceSystem::LoadGameData(std::function<void(int)> nextAction) {
  if (!signedIn) {
    if (nextAction) nextAction(Result_Not_Signed_In);
    LoginGPGS();
    return;
  }
  cloudSaveCompleteAction = std::move(nextAction);
  Run<GamesCall<std::optional<CloudSlot>>>(
      [client = client, account = account] { return client->ReadSlot(account, Cloud_Save_Name); },
      [this](GamesCall<std::optional<CloudSlot>> opened) {
        if (!opened.status.ok) {
          Log("google cloud load client failed");
          Log(opened.status.error);
          Complete(Result_Failed);
          return;
        }
        Log("google cloud load client success");
        const int64_t stored = opened.value ? opened.value->playedTimeMs : 0;
        const int64_t local = LocalPlaySpanMs();
        Log((stored < local ? "불러올 거 보다 지금 플레이한 게 더 긴데 불러오게? : "
                            : "불러올 게 오래했어 정상이야. : ") +
            FormatTimeSpan(stored) + " // " + FormatTimeSpan(local));
        std::string data = opened.value ? opened.value->data : "";
        auto answer = [this, data = std::move(data)](bool yes) {
          if (!yes) {
            Complete(Result_Failed);
            return;
          }
          ApplyLoadedSlot(data);
        };
        if (links.ask) {
          links.ask("Play Time : " + FormatTimeSpan(stored) + "\n" + Text("SettingInfo-7"),
                    std::move(answer));
        } else {
          // With no way to ask, the load counts as refused and ends with Result_Failed.
          answer(false);
        }
      });
}

// Checks the whole slot before touching the registry, so a bad slot leaves the current records as
// they were. A usable one holds exactly three records in this order: user info, battle data,
// version checker.
void GoogleServiceSystem::ApplyLoadedSlot(const std::string& data) {
  auto loaded = LoadCloudBlob(data);
  bool whole = loaded && loaded->Count() == 3;
  if (whole) {
    const auto& items = *loaded;
    whole = std::dynamic_pointer_cast<UserInfoDataBase>(items[0]) &&
            std::dynamic_pointer_cast<UserBattleDataBase>(items[1]) &&
            std::dynamic_pointer_cast<VersionChecker>(items[2]);
  }
  if (!whole) {
    Log("google cloud load: the slot is not a saved game" +
        (loaded ? std::string() : ": " + loaded.error().ToString()));
    if (links.tell) links.tell(Text("SettingInfo-8"), false);
    Complete(Result_Failed);
    return;
  }
  // The loaded records take the registry's place and are written to the device; the title
  // scene then reads them again. A failed write puts the old list back, so the next save
  // writes the device's own records over anything half-written.
  auto previous = DataBaseRegistry::userDataBaseList;
  DataBaseRegistry::userDataBaseList.clear();
  for (const auto& record : *loaded) DataBaseRegistry::userDataBaseList.push_back(record);
  if (!DataBaseRegistry::SaveUserDataAll()) {
    DataBaseRegistry::userDataBaseList = std::move(previous);
    Log("google cloud load: the device could not store the loaded records: " +
        DataBaseRegistry::LastSaveError());
    Complete(Result_Failed);
    return;
  }
  Log("google cloud load result success");
  Complete(Result_Done);
}

// Logs the account and the top 25 of each board. The three calls run independently, so their
// blocks can appear in the log in a different order.
void GoogleServiceSystem::PrintLeaderboardTopUsers() {
  Log("My ID : " + account.playerId + " / User Name : " + account.displayName);
  for (const char* board :
       {GPGSIds::leaderboard_total_magic_power, GPGSIds::leaderboard_highest_devildom_stage,
        GPGSIds::leaderboard_highest_portal_stage}) {
    Run<GamesCall<std::vector<LeaderboardEntry>>>(
        [client = client, board = std::string(board)] { return client->TopScores(board, 25); },
        [this, board = std::string(board)](const GamesCall<std::vector<LeaderboardEntry>>& top) {
          if (!top.status.ok) {
            Log(top.status.error);
            return;
          }
          std::string text = "Leaderboard loading: " + board +
                             " count = " + std::to_string(top.value.size()) + "\n";
          for (const auto& e : top.value) {
            text += "leaderboard : " + board + " / rank : " + std::to_string(e.rank) +
                    " score: " + std::to_string(e.score) + " / userid : " + e.playerId +
                    " / displayName : " + e.displayName + "\n";
          }
          Log(text);
        });
  }
}

void GoogleServiceSystem::EmptyAction(bool result) {
  Log(std::string("google empty action result : ") + (result ? "True" : "False"));
}

// Unlike the posting calls this works without a sign-in: the top list is fetched anyway and only
// the player's own entry is left out. Both requests run one after the other in a single worker, so
// done gets them together.
void GoogleServiceSystem::LoadLeaderboard(
    const std::string& board, int count,
    std::function<void(GamesCall<std::vector<LeaderboardEntry>>, std::optional<LeaderboardEntry>)>
        done) {
  struct Board {
    GamesCall<std::vector<LeaderboardEntry>> top;
    std::optional<LeaderboardEntry> mine;
  };
  Run<Board>(
      [client = client, account = account, signedIn = signedIn, board, count] {
        Board b{client->TopScores(board, count), std::nullopt};
        if (signedIn) {
          auto mine = client->PlayerScore(account, board);
          // A failed lookup leaves mine empty, just like a player without a score; only the top
          // list's status reaches the caller.
          if (mine.status.ok) b.mine = mine.value;
        }
        return b;
      },
      [done = std::move(done)](Board b) {
        if (done) done(std::move(b.top), std::move(b.mine));
      });
}

}  // namespace bw
