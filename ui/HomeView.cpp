/*
 * Drives the home screen from the player's profile and battle records. Awake fills the table of
 * built entries and creates the scene, LateStart hides the marks, greys the locked entries and
 * prepares the companions, and Open redraws it all from the saved data on each visit. The mission
 * panel, its mark and its claim button share one number, missionCompleteCount, which is both the
 * count of finished missions and the index of the current one. Close undoes what Open showed but
 * leaves the panel's own active flag alone, so Open can bring the panel back.
 */
#include "ui/HomeView.h"

#include <utility>

#include "core/EnumTraits.h"
#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "data/MissionFormulas.h"
#include "engine/scene/Scene.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ColorSystem.h"
#include "ui/HomeMission.h"
#include "ui/Localization.h"
#include "ui/MoneyView.h"
#include "ui/PopupView.h"
#include "ui/SorvikView.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
UserBattleDataBase& Battle() { return UserDataBase<UserBattleDataBase>::Inst(); }

// Without a popup view the notice is dropped silently, so callers must not rely on the player
// having seen it.
void ShowNotice(const std::string& key) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key));
}

// Tolerates an unbound reference, so a layout object that is missing at this point is skipped.
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// One introduction of a newly unlocked mode: the normal clear it waits for.
struct ContentIntroduction {
  // Looked up in builtEntries; it can differ from `key`, as it does for DailyReward.
  const char* entry;  ///< the home entry of the mode
  AreaType area;
  StageLevelType level;
  // Lowest clearStageNum that triggers the introduction: with 50, a record of 49 still waits and
  // 50 passes.
  int64_t cleared;
  // Recorded in the profile once introduced, so changing it would show the introduction again to
  // players who have already had it.
  const char* key;
  const char* hint;
};

constexpr ContentIntroduction Content_Introductions[] = {
    {"DevildomInvasion", AreaType::Mine, StageLevelType::Level1, 50, "DevildomInvasion",
     LocKey("PopupHint-1")},
    {"Polymorph", AreaType::Mine, StageLevelType::Level1, 50, "Polymorph", LocKey("PopupHint-2")},
    {"DailyReward", AreaType::Desert, StageLevelType::Level1, 50,
     HomeView::Daily_Reward_Content_Key, LocKey("PopupHint-6")},
    {"BossRush", AreaType::Ruins, StageLevelType::Level1, 50, "BossRush", LocKey("PopupHint-5")},
    {"Servant", AreaType::Snow, StageLevelType::Level2, 50, "Servant", LocKey("PopupHint-3")},
    {"Portal", AreaType::Snow, StageLevelType::Level3, 50, "Portal", LocKey("PopupHint-4")},
};

}  // namespace

void HomeView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<HomeView>::BindLayout(b);
  b.Object("achievementNewMark", achievementNewMark);
  b.Object("missionNewMark", missionNewMark);
  b.Object("dailyNewMark", dailyNewMark);
  b.Object("missionPopupObj", missionPopupObj);
  b.Component("missionNameText", missionNameText);
  b.Component("missionBarImage", missionBarImage);
  b.Component("missionBarText", missionBarText);
  b.Component("missionRewardButton", missionRewardButton);
  b.Component("missionRewardText", missionRewardText);
  b.Component("missionRewardTypeImage", missionRewardTypeImage);
  b.Component("missionButton", missionButton);
  for (const char* entry : Entry_Names)
    b.Component(std::string(entry) + "Button", entryButtons[entry]);

  // The callbacks hold this reference instead of a bare pointer and do nothing when it yields
  // null, so a click after the view is gone has no effect.
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      if (auto* view = static_cast<HomeView*>(self.Get())) fn(*view);
    };
  };
  AddClick(*missionButton, call([](HomeView& v) { v.OpenMissionPopup(); }));
  AddClick(*missionRewardButton, call([](HomeView& v) { v.ButtonMissionRewarding(); }));
  for (auto& [entry, button] : entryButtons) {
    // The name is copied into the callback, so each button keeps its own entry name after the loop
    // has moved on.
    AddClick(*button, call([name = entry](HomeView& v) { v.ButtonEntry(name); }));
  }
  SetEntryAction("Sorvik", [] {
    if (SorvikView* sorvik = SorvikView::Inst()) sorvik->Open();
  });
}

void HomeView::Awake() {
  BaseViewStatic<HomeView>::Awake();
  // Filled here so that the table is complete by LateStart, which reads it to choose the locked
  // entries.
  for (const HomeEntry& e : Home_Entries) builtEntries[e.name] = e.built;
  // The home scene is a world object below the view, so it goes with the view.
  engine::GameObject& stage = GetScene().CreateObject("HomeStage", &Object());
  homeStage = &stage.AddComponent<HomeStage>();
  homeStage->Build();
  // The stage starts in the same state as the view; from then on Open and Close switch it.
  stage.SetActive(startActive);
}

void HomeView::OnDestroy() { homeStage = {}; }

// A name that is not in the table counts as not built.
bool HomeView::IsEntryBuilt(const std::string& entry) const {
  auto it = builtEntries.find(entry);
  return it != builtEntries.end() && it->second;
}

// The button's own image takes one locked colour, and its texts and other images take the other.
// Nothing here restores the normal colours, so an entry marked as built after this has run stays
// grey.
void HomeView::ShowLockedEntries() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  for (auto& [entry, button] : entryButtons) {
    if (!button || IsEntryBuilt(entry)) continue;
    if (engine::Image* image = ButtonImage(*button))
      SetColor(*image, colors->GetLockedColor(false));
    for (engine::Text* text : button->Object().GetComponentsInChildren<engine::Text>(true))
      text->color = colors->GetLockedColor(true);
    for (engine::Image* icon : button->Object().GetComponentsInChildren<engine::Image>(true)) {
      // The search can also return the button's own image; skipping it keeps the colour set above
      // from being overwritten.
      if (icon != ButtonImage(*button)) SetColor(*icon, colors->GetLockedColor(true));
    }
  }
}

void HomeView::SetEntryAction(const std::string& entry, std::function<void()> action) {
  entryActions_[entry] = std::move(action);
}

// An empty function stored for an entry counts as no action and leads to the notice. The built
// table is not consulted here: an entry with an action runs it even while it looks locked.
void HomeView::ButtonEntry(const std::string& entry) {
  auto it = entryActions_.find(entry);
  if (it != entryActions_.end() && it->second) {
    it->second();
    return;
  }
  ShowNotice(Coming_Soon_Key);
}

void HomeView::LateStart() {
  SetShown(achievementNewMark, false);
  SetShown(missionNewMark, false);
  SetShown(dailyNewMark, false);
  SetShown(missionPopupObj, false);
  ShowLockedEntries();
  if (homeStage) {
    GameDataBase* data = GameDataBase::Inst();
    // Without game data both counts are 0, so no companions are asked for.
    homeStage->EnsureCompanions(data ? data->GetFellowCount() : 0,
                                data ? data->GetAnimalCount() : 0);
  }
}

void HomeView::Open() {
  BaseViewStatic<HomeView>::Open();
  if (homeStage) homeStage->Object().SetActive(true);
  RefreshView();
  PlayHomeMusic();
  OfferReview();
  if (missionPopupObj && missionPopupObj->ActiveSelf()) {
    // Close took the panel's back-key action away but left the panel active, so showing it again
    // registers the action anew.
    ShowMissionPanel(true);  // the back key closes it again
    RefreshMissionPopup();
  } else {
    RefreshMissionCompleteMark();
  }
  if (MoneyView* money = MoneyView::Inst()) money->ShowMoney4(true);
  CheckContentPopup();
}

void HomeView::Close() {
  BaseViewStatic<HomeView>::Close();
  if (EscapeSystem* escape = EscapeSystem::Inst(); escape && missionPopupObj) {
    // The null callback will do because the action only serves to find the registered one.
    // Function objects cannot be compared, so the match has to rest on the view and the panel.
    escape->RemoveView(MakePanelCloseAction(*this, *missionPopupObj, nullptr));
  }
  if (rootView) rootView->SetActive(false);
  if (homeStage) homeStage->Object().SetActive(false);
  if (MoneyView* money = MoneyView::Inst()) money->ShowMoney4(false);
}

void HomeView::PlayHomeMusic() {
  // The home theme starts here at volume 0.2 once the game has a sound system.
}

void HomeView::RefreshAllStats() {
  // The shared stat sheet is renewed here once the stat tab keeps it.
}

void HomeView::RefreshView() {
  RefreshAllStats();
  if (!homeStage) return;
  UserInfoDataBase& profile = Profile();
  SpriteSystem* sprites = SpriteSystem::Inst();
  homeStage->SetStaff(
      sprites ? sprites->GetIcon(profile.equipStaffType, profile.equipedStaffIdx) : nullptr,
      profile.equipStaffType, profile.hideWeapon);
  homeStage->SetSword(
      sprites ? sprites->GetIcon(profile.equipSwordType, profile.equipedSwordIdx) : nullptr,
      profile.equipSwordType, profile.hideWeapon);
  // The weapon look is handed over before the form is replaced below.
  homeStage->SetWeaponLook(profile.equipStaffType, profile.equipedStaffIdx, profile.equipSwordType,
                           profile.equipedSwordIdx);
  homeStage->ShowPolymorph(profile.equipedPolymorphIdx(), profile.equipedPolymorphType);
  // Object i shows companion i + 1 while it is above level 0. The saved list keeps the order
  // in which entries were first asked for, which need not be the companions' order, so the
  // entry is found by its number (and none is created here).
  auto showOwned = [&](std::vector<engine::Ref<engine::GameObject>>& objects, UpgradeType type) {
    // For example, objects[2] is shown when some entry has idx 3 and a level of at least 1; with
    // no such entry it is hidden.
    auto& levels = profile.GetUpgradeDataList(type);
    for (size_t i = 0; i < objects.size(); ++i) {
      bool owned = false;
      for (const auto& entry : levels)
        owned = owned || (entry.idx == static_cast<int32_t>(i + 1) && entry.level > 0);
      if (objects[i]) objects[i]->SetActive(owned);
    }
  };
  showOwned(homeStage->fellowObjs, UpgradeType::Fellow);
  showOwned(homeStage->animalObjs, UpgradeType::Animal);
  homeStage->ShowServant(profile.equipedServantIdx);
}

// Level 100 is not enough; the offer starts at 101. The flag is set before anything opens, so the
// question is not repeated whatever the player answers.
void HomeView::OfferReview() {
  UserInfoDataBase& profile = Profile();
  if (profile.level <= Review_Offer_Level || profile.reviewClear) return;
  profile.reviewClear = true;
  if (openReviewPopup) {
    openReviewPopup();
  } else {
    ShowNotice(LocKey("ReviewRequest"));
  }
}

bool HomeView::CheckMissionComplete() {
  return HomeMission::CheckMissionComplete(Profile().missionCompleteCount, Battle());
}

void HomeView::RefreshMissionCompleteMark() {
  const int32_t k = Profile().missionCompleteCount;
  // The all-done test comes first, so completion is not checked for a mission past the last one.
  SetShown(missionNewMark, !HomeMission::IsAllDone(k) && CheckMissionComplete());
}

// Works as a toggle: a second press closes the panel. The mark goes out on either press.
void HomeView::OpenMissionPopup() {
  SetShown(missionNewMark, false);
  if (!missionPopupObj) return;
  if (missionPopupObj->ActiveSelf()) {
    ShowMissionPanel(false);
  } else {
    ShowMissionPanel(true);
    RefreshMissionPopup();
  }
}

void HomeView::ShowMissionPanel(bool shown) {
  if (!missionPopupObj) return;
  missionPopupObj->SetActive(shown);
  EscapeSystem* escape = EscapeSystem::Inst();
  if (escape == nullptr) return;
  // Built afresh for both adding and removing. The back key comes back through this method with
  // false, which hides the panel and unregisters the action in one go.
  auto action = MakePanelCloseAction(*this, *missionPopupObj, [this] { ShowMissionPanel(false); });
  if (shown) {
    escape->AddView(std::move(action));
  } else {
    escape->RemoveView(action);
  }
}

// Once all missions are done the panel shows 100%, MAX and the Money3 icon, and the reward
// formulas are not asked about a mission that does not exist. GetMissionProgress is still called,
// so it must accept the final count.
void HomeView::RefreshMissionPopup() {
  const int32_t k = Profile().missionCompleteCount;
  ColorSystem* colors = ColorSystem::Inst();
  SpriteSystem* sprites = SpriteSystem::Inst();
  engine::Image* claimImage = missionRewardButton ? ButtonImage(*missionRewardButton) : nullptr;
  if (missionNameText) SetText(*missionNameText, HomeMission::MissionTitle(k));
  const bool done = HomeMission::IsAllDone(k);
  const float fill = HomeMission::GetMissionProgress(k, Battle());
  if (missionBarImage) missionBarImage->fillAmount = fill;
  if (missionBarText)
    SetText(*missionBarText, done ? std::string("100%") : HomeMission::ProgressText(fill));
  if (claimImage && colors)
    SetColor(*claimImage, colors->GetActiveColorLightBlue(done || CheckMissionComplete()));
  const MoneyType rewardType = done ? MoneyType::Money3 : MissionFormulas::GetMissionRewardType(k);
  if (missionRewardText) {
    SetText(*missionRewardText,
            done ? std::string("MAX") : MissionFormulas::CalculateMissionReward(k).ToDisplayText());
  }
  if (missionRewardTypeImage && sprites)
    SetSprite(*missionRewardTypeImage, sprites->GetMoneyIcon(rewardType));
}

void HomeView::ButtonMissionRewarding() {
  UserInfoDataBase& profile = Profile();
  const int32_t k = profile.missionCompleteCount;
  if (HomeMission::IsAllDone(k)) return;
  if (!CheckMissionComplete()) {
    ShowNotice(LocKey("아직 임무를 달성하지 못했습니다."));
  } else {
    // Type and amount are read before the count goes up, since both depend on it: with k = 4 the
    // player is paid for mission 4 and the count becomes 5.
    const MoneyType type = MissionFormulas::GetMissionRewardType(k);
    const Farcount::BigDouble amount = MissionFormulas::CalculateMissionReward(k);
    profile.AddMoney(type, amount);
    profile.missionCompleteCount = k + 1;
    if (PopupView* popup = PopupView::Inst()) {
      SpriteSystem* sprites = SpriteSystem::Inst();
      popup->OpenItemRewardPopup(Translate(LocKey("보상 획득")), amount,
                                 sprites ? sprites->GetMoneyIcon(type) : nullptr, false);
    }
    // Reads the raised count, so the panel moves straight on to the next mission.
    RefreshMissionPopup();
    if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
  }
  // Reached after a refused claim as well as a paid one, but not once all missions are done.
  // Recording 5 keeps the hint from showing twice.
  if (profile.IsShowTutorialNum(4) && !profile.IsShowTutorialNum(5)) {
    ShowNotice(LocKey("Tutorial-5"));
    profile.AddShowedTutoralNum(5);
  }
}

// One call can introduce several modes, in table order. An entry that is not built is skipped
// without being recorded, so its introduction is still due once its screen exists.
void HomeView::CheckContentPopup() {
  UserInfoDataBase& profile = Profile();
  UserBattleDataBase& battle = Battle();
  for (const ContentIntroduction& c : Content_Introductions) {
    if (!IsEntryBuilt(c.entry)) continue;  // no screen to introduce yet
    if (battle.GetClearStageData(c.area, BattleModeType::Normal, c.level).clearStageNum < c.cleared)
      continue;
    if (profile.IsShowedContentPopup(c.key)) continue;
    // Recorded before the notice, so the introduction counts as given even when no popup view is
    // there to show it.
    profile.AddShowedContentPopup(c.key);
    ShowNotice(c.hint);
  }
}

bool HomeView::IsAchievementMarkShown() const {
  return achievementNewMark && achievementNewMark->ActiveSelf();
}

void HomeView::ShowAchievementMark() {
  if (IsEntryBuilt("Achievement")) SetShown(achievementNewMark, true);
}

void HomeView::HideAchievementMark() { SetShown(achievementNewMark, false); }

void HomeView::SetDailyMark(bool shown) {
  // Hiding always takes effect, while showing needs a built DailyReward entry.
  SetShown(dailyNewMark, shown && IsEntryBuilt("DailyReward"));
}

bool HomeView::IsDailyMarkShown() const { return dailyNewMark && dailyNewMark->ActiveSelf(); }

}  // namespace bw
