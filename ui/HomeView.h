#pragma once
// The home screen: the hero in the home scene, the new-item marks, the mission panel and
// the entries to every other screen. Opening it plays the home music, offers the review
// once and introduces newly unlocked modes once each.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/ILateStart.h"
#include "data/GameDataBase.h"
#include "ui/BaseViewStatic.h"
#include "ui/HomeEntries.h"
#include "ui/HomeStage.h"

namespace bw {

/// The hub between battles; not a back-key view.
class HomeView : public BaseViewStatic<HomeView>, public ILateStart {
 public:
  /// The key under which the daily-reward introduction is recorded.
  static constexpr const char* Daily_Reward_Content_Key = "DailyRewardView";
  /// The message of an entry whose screen is not in the game yet.
  static constexpr const char* Coming_Soon_Key = LocKey("ComingSoonNotice");
  /// The player level above which the review is offered.
  static constexpr int64_t Review_Offer_Level = 100;
  /// The entries of the home screen, each a button "<name>Button" in the layout.
  static constexpr std::array<const char*, Home_Entries.size()> Entry_Names = [] {
    std::array<const char*, Home_Entries.size()> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = Home_Entries[i].name;
    return names;
  }();

  /// The home scene in the world (hero, weapons, companions, servant).
  engine::Ref<HomeStage> homeStage;
  engine::Ref<engine::GameObject> achievementNewMark;
  engine::Ref<engine::GameObject> missionNewMark;
  engine::Ref<engine::GameObject> dailyNewMark;
  engine::Ref<engine::GameObject> missionPopupObj;
  engine::Ref<engine::Text> missionNameText;
  engine::Ref<engine::Image> missionBarImage;
  engine::Ref<engine::Text> missionBarText;
  engine::Ref<engine::Button> missionRewardButton;
  engine::Ref<engine::Text> missionRewardText;
  engine::Ref<engine::Image> missionRewardTypeImage;
  engine::Ref<engine::Button> missionButton;
  std::map<std::string, engine::Ref<engine::Button>> entryButtons;

  /// Which entries have a screen (from `Home_Entries`); an entry that is not built keeps its
  /// introduction and mark silent and looks locked. Tests may change it before `LateStart`.
  std::map<std::string, bool> builtEntries;
  bool IsEntryBuilt(const std::string& entry) const;

  /// What an entry does; an entry without one tells the player its screen is coming.
  void SetEntryAction(const std::string& entry, std::function<void()> action);
  /// Opens the review question (the settings' review popup); without one a text popup asks.
  std::function<void()> openReviewPopup;

  void BindLayout(LayoutBinder& binder) override;
  void LateStart() override;
  void Open() override;
  void Close() override;

  /// Redraws the hero and the companions from the profile.
  void RefreshView();
  void OpenMissionPopup();
  /// Shows or hides the mission panel; while shown the back key closes it.
  void ShowMissionPanel(bool shown);
  void RefreshMissionPopup();
  void RefreshMissionCompleteMark();
  bool CheckMissionComplete();
  void ButtonMissionRewarding();
  /// Introduces each newly unlocked mode once per save.
  void CheckContentPopup();
  /// Runs an entry's action (or the coming-soon notice).
  void ButtonEntry(const std::string& entry);

  /// The achievement mark, lit by the main controller.
  bool IsAchievementMarkShown() const;
  void ShowAchievementMark();
  void HideAchievementMark();
  /// The daily-reward mark, lit when the next daily choice is allowed.
  void SetDailyMark(bool shown);
  bool IsDailyMarkShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayHomeMusic();
  void RefreshAllStats();
  /// Gives every entry that is not built the locked colours.
  void ShowLockedEntries();
  void OfferReview();
  std::map<std::string, std::function<void()>> entryActions_;
};

}  // namespace bw
