/*
 * Turns the panel's buttons into changes of the saved records, using the objects' names as
 * commands. BindLayout gives each matching button a click that calls Press, which splits the name
 * into an operation and numbers and runs the handler from a table. Each handler applies one rule
 * to the records and ends in SaveAndRefresh, so a change is stored and visible at once. Amounts
 * and levels mostly come from the public fields, while switches come from the name.
 */
#include "services/dev/TestMode.h"

#include "core/ServerTime.h"
#include "save/DataBaseRoot.h"
#include "ui/HomeView.h"
#include "ui/MoneyView.h"
#include "ui/SorvikMagicView.h"
#include "ui/ViewButtons.h"

namespace bw {
namespace {

const GameDataBase& DataOr(const ScreenContext& c) {
  // Static, so the returned reference stays valid after the call when the context has no data.
  static const GameDataBase empty;
  const GameDataBase* d = c.Data();
  return d != nullptr ? *d : empty;
}

}  // namespace

rules::DevRecords TestMode::Records() const {
  return {context.Profile(), context.Progress(), DataOr(context)};
}

void TestMode::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<TestMode>::BindLayout(b);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<TestMode*>(self.Get())) v->Close();
  });
  // The buttons are found as children of the close button's parent, so a new one needs only a name
  // that Press knows. The close button is skipped here because it already has its own click.
  engine::GameObject* panel = closeButton->Object().Parent();
  if (panel == nullptr) return;
  ForEachChildButton(*panel, [self](engine::Button& button, int) {
    const std::string name = button.Object().Name();
    if (!name.starts_with("Button") || name == "ButtonClose") return;
    // The name is captured by value, since the local string is gone by the time of the click.
    AddClick(button, [self, name] {
      if (auto* v = static_cast<TestMode*>(self.Get())) v->Press(name);
    });
  });
}

// "ButtonAddAllPortalEquipment:1:0" gives the operation before the first colon and the numbers 1
// and 0, so it adds with full off. A name without a colon is the whole operation and has no
// numbers.
bool TestMode::Press(const std::string& name) {
  const size_t colon = name.find(':');
  const std::string op = name.substr(0, colon);
  std::vector<int> argsOf;
  for (size_t at = colon; at != std::string::npos;) {
    const size_t next = name.find(':', at + 1);
    // For the last number, next is npos and the length becomes huge; substr cuts it at the end of
    // the name. Text that isn't a number reads as 0.
    argsOf.push_back(std::atoi(name.substr(at + 1, next - at - 1).c_str()));
    at = next;
  }
  // A number left out counts as 0, so a switch button without one passes false.
  auto arg = [&](size_t i) { return i < argsOf.size() ? argsOf[i] : 0; };
  // The handlers may capture arg by reference because the table lives only for this call and the
  // chosen one runs before it returns. A new button needs an entry here, or Press returns false.
  const std::map<std::string, std::function<void()>> ops = {
      {"ButtonAddAllMoneys", [this] { ButtonAddAllMoneys(); }},
      {"ButtonRemoveAllMoneys", [this] { ButtonRemoveAllMoneys(); }},
      {"ButtonStageNormalAllClear", [&] { ButtonStageNormalAllClear(arg(0) != 0); }},
      {"ButtonStageBossAllClear", [&] { ButtonStageBossAllClear(arg(0) != 0); }},
      {"ButtonAddAllEquipment", [&] { ButtonAddAllEquipment(arg(0) != 0); }},
      {"ButtonAddAllPortalEquipment",
       [&] { ButtonAddAllPortalEquipment(arg(0) != 0, arg(1) != 0); }},
      {"ButtonAddAchievements", [this] { ButtonAddAchievements(); }},
      {"ButtonSetMagicLevel", [this] { ButtonSetMagicLevel(); }},
      {"ButtonAddMagicExp", [this] { ButtonAddMagicExp(); }},
      {"ButtonFullLevel", [this] { ButtonFullLevel(); }},
      {"ButtonMiddleLevel", [this] { ButtonMiddleLevel(); }},
      {"ButtonChangePolymorph", [&] { ButtonChangePolymorph(arg(0) != 0); }},
      {"ButtonAddStatLevel", [&] { ButtonAddStatLevel(arg(0)); }},
      {"ButtonBossKeyTimeSetAdd", [this] { ButtonBossKeyTimeSetAdd(); }},
      {"ButtonBossKeyTimeSetReturn", [this] { ButtonBossKeyTimeSetReturn(); }},
      {"ButtonAddPLevel", [&] { ButtonAddPLevel(arg(0) != 0); }},
      {"ButtonAllStageClear", [this] { ButtonAllStageClear(); }},
      {"ButtonSetMissionComCount", [this] { ButtonSetMissionComCount(); }},
      {"ButtonSetClearPortalStageNum", [this] { ButtonSetClearPortalStageNum(); }},
  };
  const auto it = ops.find(op);
  if (it == ops.end()) return false;
  it->second();
  return true;
}

void TestMode::Update(float dt) {
  (void)dt;
  if (input == nullptr || !input->KeyUp(Toggle_Key)) return;
  if (IsActive()) {
    Close();
  } else {
    Open();
  }
}

void TestMode::SaveAndRefresh() {
  // Saving comes before the redraw, and a screen that doesn't exist is passed over.
  DataBaseRoot::SaveUserDataAll();
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
  if (SorvikMagicView* magic = SorvikMagicView::Inst()) magic->RefreshView();
  if (HomeView* home = HomeView::Inst()) home->RefreshView();
}

void TestMode::ButtonAddAllMoneys() {
  rules::AddAllMoneys(context.Profile(), addMoneyValue);
  SaveAndRefresh();
}
void TestMode::ButtonRemoveAllMoneys() {
  rules::RemoveAllMoneys(context.Profile());
  SaveAndRefresh();
}
void TestMode::ButtonStageNormalAllClear(bool add) {
  rules::StageNormalAllClear(context.Progress(), add);
  SaveAndRefresh();
}
void TestMode::ButtonStageBossAllClear(bool add) {
  rules::StageBossAllClear(context.Progress(), add);
  SaveAndRefresh();
}
void TestMode::ButtonAddAllEquipment(bool add) {
  rules::AddAllEquipment(Records(), add);
  SaveAndRefresh();
}
void TestMode::ButtonAddAllPortalEquipment(bool add, bool full) {
  rules::AddAllPortalEquipment(Records(), add, full);
  SaveAndRefresh();
}
void TestMode::ButtonAddAchievements() {
  rules::AddAchievements(context.Profile(), achievementPoint);
  SaveAndRefresh();
}
void TestMode::ButtonSetMagicLevel() {
  rules::SetMagicLevel(context.Profile(), magicLevel);
  SaveAndRefresh();
}
void TestMode::ButtonAddMagicExp() {
  rules::AddMagicExp(context.Profile(), magicExp);
  SaveAndRefresh();
}
// Full and Middle differ only in the profile chosen; both pass the panel's magicLevel.
void TestMode::ButtonFullLevel() {
  rules::ApplyDevProfile(Records(), rules::DevProfile::Full, magicLevel);
  SaveAndRefresh();
}
void TestMode::ButtonMiddleLevel() {
  rules::ApplyDevProfile(Records(), rules::DevProfile::Middle, magicLevel);
  SaveAndRefresh();
}
void TestMode::ButtonChangePolymorph(bool right) {
  rules::ChangePolymorph(context.Profile(), right);
  SaveAndRefresh();
}
void TestMode::ButtonAddStatLevel(int num) {
  rules::AddStatLevel(context.Profile(), num);
  SaveAndRefresh();
}
void TestMode::ButtonBossKeyTimeSetAdd() {
  // A clock set from outside replaces the server time, here and in the return button below.
  rules::BossKeyTimeSetAdd(context.Progress(), now ? now() : ServerTime::UtcTime);
  SaveAndRefresh();
}
void TestMode::ButtonBossKeyTimeSetReturn() {
  rules::BossKeyTimeSetReturn(context.Progress(), now ? now() : ServerTime::UtcTime);
  SaveAndRefresh();
}
void TestMode::ButtonAddPLevel(bool add) {
  rules::AddPLevel(context.Progress(), add);
  SaveAndRefresh();
}
void TestMode::ButtonAllStageClear() {
  rules::AllStageClear(Records());
  SaveAndRefresh();
}
void TestMode::ButtonSetMissionComCount() {
  rules::SetMissionComCount(context.Profile(), comMissionNum);
  SaveAndRefresh();
}
void TestMode::ButtonSetClearPortalStageNum() {
  rules::SetClearPortalStageNum(context.Progress(), clearPortalStageNum);
  SaveAndRefresh();
}

}  // namespace bw
