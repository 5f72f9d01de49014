#include "services/startup/AdventureScreens.h"

#include "battle/BattleView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/startup/HubView.h"
#include "ui/AdventureLinks.h"
#include "ui/StageScreens.h"
#include "ui/StageSelectView.h"

namespace bw {

using namespace engine;

namespace {

/// The placeholder hub's entry into the adventure (until the home screen has its own).
void AddHubEntry(Scene& scene, GameObject& hubRoot) {
  GameObject& entry = scene.CreateObject("AdventureButton", &hubRoot);
  entry.AddComponent<RectTransform>().SetTopLeft(860, 480, 280, 72);
  Image& back = entry.AddComponent<Image>();
  back.color = Color::Rgb8(0x2f, 0x7d, 0xe1);
  back.cornerRadius = 16;
  entry.AddComponent<Button>().AddListener([] {
    if (StageSelectView* view = StageSelectView::Inst()) view->Open();
  });
  GameObject& label = scene.CreateObject("Label", &entry);
  label.AddComponent<RectTransform>().Stretch();
  Text& t = label.AddComponent<Text>();
  t.text = "Adventure";
  t.localizationKey = "Adventure";
  t.fontSize = 28;
  t.weight = FontWeight::Bold;
  t.color = Color::Rgb8(0xee, 0xf2, 0xfa);
}

void FillLinks(AdventureLinks& links, std::function<void(const std::string&)> log) {
  links.loadBattleSystem = [log](BattleSystemType system, BattleModeType mode, AreaType area,
                                 StageLevelType level, int64_t stage) {
    if (BattleView* battle = BattleView::Inst()) {
      battle->OnLoadBattleSystem(system, mode, area, level, stage);
      return;
    }
    if (log) log("Adventure: no battle screen in this build; back to the hub");
    if (HubView* hub = HubView::Inst()) hub->Open();
  };
  links.closeHome = [] {
    if (HubView* hub = HubView::Inst(); hub != nullptr && hub->root != nullptr) hub->root->SetActive(false);
  };
  links.refreshMoneys = [] {
    if (HubView* hub = HubView::Inst()) hub->RefreshMoneys();
  };
}

}  // namespace

bool BuildAdventureScreens(Scene& scene, GameObject& canvas, const std::function<void(const std::string&)>& log) {
  bool ok = true;
  FillLinks(BuildStageScreens(scene, canvas, log, &ok), log);
  if (HubView* hub = HubView::Inst(); hub != nullptr && hub->root != nullptr) AddHubEntry(scene, *hub->root);
  return ok;
}

}  // namespace bw
