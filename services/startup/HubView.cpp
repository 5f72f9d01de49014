/*
 * Shows a simple start screen with four currency amounts, a title and a button that goes straight
 * into a battle. BuildHubView creates the widgets, hands their pointers to the HubView component
 * and leaves the whole tree inactive; Open then shows it and fills in the amounts. The button
 * hides the tree again and hands over to BattleView.
 */
#include "services/startup/HubView.h"

#include "battle/BattleView.h"
#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/UserInfoDataBase.h"

namespace bw {

using namespace engine;

namespace {
// Entry i is shown by moneyTexts[i], so this order is the order on screen from left to right, and
// the count has to match that array and both loops of 4.
constexpr MoneyType Shown_Moneys[4] = {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3,
                                       MoneyType::Money4};
}

void HubView::Open() {
  if (root) root->SetActive(true);
  RefreshMoneys();
}

void HubView::RefreshMoneys() {
  auto& profile = UserDataBase<UserInfoDataBase>::Inst();
  GameDataBase* data = GameDataBase::Inst();
  for (int i = 0; i < 4; ++i) {
    if (!moneyTexts[i]) continue;
    const std::string name = EnumName(Shown_Moneys[i]);
    // Without the database the enum's own name stands in for the translated one.
    moneyTexts[i]->text = (data ? data->FindLocalizationsText(name) : name) + "  " +
                          profile.GetMoney(Shown_Moneys[i]).ToDisplayText();
  }
}

void HubView::ButtonForestStage() {
  BattleView* battle = BattleView::Inst();
  // Checked before the hub is hidden, so without a battle screen the hub stays up and the press
  // does nothing.
  if (battle == nullptr) return;
  if (root) root->SetActive(false);
  battle->OnLoadBattleSystem(BattleSystemType::Adventure, BattleModeType::Normal, AreaType::Forest,
                             StageLevelType::Level1, 1);
}

HubView& BuildHubView(Scene& scene, GameObject& canvas) {
  GameObject& root = scene.CreateObject("HubView", &canvas);
  root.AddComponent<RectTransform>().Stretch();
  HubView& hub = root.AddComponent<HubView>();
  hub.root = &root;

  GameObject& bar = scene.CreateObject("MoneyBar", &root);
  bar.AddComponent<RectTransform>().SetTopLeft(24, 24, 1232, 64);
  Image& barBack = bar.AddComponent<Image>();
  barBack.color = Color::Rgb8(0x14, 0x1a, 0x2e, 0xd9);
  barBack.cornerRadius = 16;
  for (int i = 0; i < 4; ++i) {
    GameObject& slot = scene.CreateObject("Money" + std::to_string(i + 1), &bar);
    // A step of 300 with slots 280 wide leaves gaps of 20: they start at 24, 324, 624 and 924, and
    // the last ends at 1204, inside the bar's 1232.
    slot.AddComponent<RectTransform>().SetTopLeft(24.0f + 300.0f * static_cast<float>(i), 8, 280, 48);
    Text& t = slot.AddComponent<Text>();
    t.fontSize = 24;
    t.align = TextAlign::Left;
    t.color = Color::Rgb8(0xf5, 0xe6, 0xb8);
    hub.moneyTexts[i] = &t;
  }

  GameObject& title = scene.CreateObject("Title", &root);
  title.AddComponent<RectTransform>().SetTopLeft(140, 260, 1000, 120);
  Text& tt = title.AddComponent<Text>();
  tt.text = "Brambleway";
  tt.localizationKey = "Brambleway";
  tt.fontSize = 72;
  tt.weight = FontWeight::Bold;
  tt.color = Color::Rgb8(0xf5, 0xd0, 0x6b);

  GameObject& note = scene.CreateObject("Note", &root);
  note.AddComponent<RectTransform>().SetTopLeft(140, 390, 1000, 60);
  Text& nt = note.AddComponent<Text>();
  nt.text = "HubComingSoon";
  nt.fontSize = 26;
  nt.color = Color::Rgb8(0xc8, 0xd2, 0xe8);
  GameObject& start = scene.CreateObject("ForestStageButton", &root);
  start.AddComponent<RectTransform>().SetTopLeft(140, 480, 280, 72);
  Image& startBack = start.AddComponent<Image>();
  startBack.color = Color::Rgb8(0x3f, 0xb9, 0x5a);
  startBack.cornerRadius = 16;
  start.AddComponent<Button>().AddListener([&hub] { hub.ButtonForestStage(); });
  GameObject& startLabel = scene.CreateObject("Label", &start);
  startLabel.AddComponent<RectTransform>().Stretch();
  Text& sl = startLabel.AddComponent<Text>();
  sl.text = "Forest 1-1";
  sl.fontSize = 28;
  sl.weight = FontWeight::Bold;
  sl.color = Color::Rgb8(0xee, 0xf2, 0xfa);
  // Stays hidden until Open, which also writes the currency labels for the first time.
  root.SetActive(false);
  return hub;
}

}  // namespace bw
