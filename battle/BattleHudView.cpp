/*
 * Draws the battle HUD and passes its button presses on. BindLayout ties the widgets to the
 * layout, hooks up the buttons and readies the two pool templates, so it has to run before presses
 * or floating effects can work. From then on the Refresh methods pull current values from the
 * hero, the save databases and the battle view; the HUD keeps no copy of its own. A press either
 * changes the saved info and redraws (automatic attack, magic slot) or is handed to the battle
 * view (mana potion, give up). Without a view or hero, a refresh falls back to a plain value or
 * leaves the widget as it was.
 */
#include "battle/BattleHudView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleView.h"
#include "battle/DamageNumberLabel.h"
#include "battle/DamageText.h"
#include "battle/MoneyEffect.h"
#include "battle/PlayerBehavior.h"
#include "data/StageFormulas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"
#include "ui/SpriteSystem.h"

namespace bw {

using engine::Color;
using Farcount::BigDouble;

namespace {

// Taken from the hero, because RefreshSkillIcons uses one index for both the icon children and
// `hero->skillMps`.
constexpr int Slot_Count = PlayerBehavior::Slot_Count;
const Color Learned_Icon_Color{1.0f, 1.0f, 1.0f, 1.0f};
const Color Locked_Icon_Color{0.5f, 0.5f, 0.5f, 1.0f};
const Color Potion_Ready_Color{1.0f, 1.0f, 1.0f, 1.0f};
const Color Potion_Used_Color{1.0f, 1.0f, 1.0f, 0.5f};

Sprite UiIcon(const std::string& name) {
  SpriteSystem* sprites = SpriteSystem::Inst();
  return sprites != nullptr ? sprites->GetUIIcon(name) : nullptr;
}

// Gives null both when the object has too few children and when the child has no T, so callers
// need a single null test.
template <class T>
T* ChildComponent(engine::GameObject& obj, size_t index) {
  return index < obj.ChildCount() ? obj.Child(index).GetComponent<T>() : nullptr;
}

}  // namespace

// The three buttons and `skillIconsRootTrans` are used below without a null test, so the layout
// must supply them; the other widgets are tested where they are used.
void BattleHudView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<BattleHudView>::BindLayout(b);
  b.Component("levelText", levelText);
  b.Component("expText", expText);
  b.Component("expBarImage", expBarImage);
  b.Component("mpText", mpText);
  b.Component("mpBarImage", mpBarImage);
  b.Component("timeText", timeText);
  b.Object("skillIconsRootTrans", skillIconsRootTrans);
  b.Component("autoAttackImage", autoAttackImage);
  b.Component("stageText", stageText);
  b.Component("manaPotionImage", manaPotionImage);
  b.Component("manaPotionText", manaPotionText);
  b.Component("waveText", waveText);
  b.Object("bossMark", bossMark);
  b.Component("autoAttackButton", autoAttackButton);
  b.Component("manaPotionButton", manaPotionButton);
  b.Component("giveupButton", giveupButton);
  b.Object("touchArea", touchArea);
  b.Object("moneyEffectRoot", moneyEffectRoot);
  b.Object("damageTextRoot", damageTextRoot);

  // The handlers hold a Ref and look the view up at press time, so a press does nothing once Get()
  // gives null.
  engine::Ref<engine::Component> self(this);
  auto on = [self](void (BattleHudView::*fn)()) {
    return [self, fn] {
      if (auto* v = static_cast<BattleHudView*>(self.Get())) (v->*fn)();
    };
  };
  autoAttackButton->AddListener(on(&BattleHudView::ButtonAutoAttack));
  manaPotionButton->AddListener(on(&BattleHudView::ButtonUseManaPotion));
  giveupButton->AddListener(on(&BattleHudView::ButtonGiveup));
  for (size_t i = 0; i < skillIconsRootTrans->ChildCount(); ++i) {
    engine::Button* button = skillIconsRootTrans->Child(i).GetComponent<engine::Button>();
    if (button == nullptr) continue;
    // Slots count from 1 while children count from 0: the first icon selects slot 1. A child
    // without a Button is skipped but still uses up its slot number.
    const int slot = static_cast<int>(i) + 1;
    button->AddListener([self, slot] {
      if (auto* v = static_cast<BattleHudView*>(self.Get())) v->ButtonSkillSelect(slot);
    });
  }
  // The template lookups read the roots bound above, so this must follow the Object calls. Missing
  // components are added to the template so that its copies have them, and the template itself is
  // hidden because it is a child of the visible root.
  if (engine::GameObject* t = MoneyEffectTemplate()) {
    if (t->GetComponent<MoneyEffect>() == nullptr) t->AddComponent<MoneyEffect>();
    t->SetActive(false);
  }
  if (engine::GameObject* t = DamageTextTemplate()) {
    if (t->GetComponent<DamageText>() == nullptr) t->AddComponent<DamageText>();
    if (t->GetComponent<DamageNumberLabel>() == nullptr) t->AddComponent<DamageNumberLabel>();
    t->SetActive(false);
  }
}

// A view set by hand wins over the global one; the result can still be null, which the callers
// test for.
BattleView* BattleHudView::View() const {
  return battleView != nullptr ? battleView : BattleView::Inst();
}

std::string BattleHudView::FormatPercent(double percent) {
  if (!std::isfinite(percent)) return "0.00";
  const bool negative = percent < 0;
  const double v = std::fabs(percent);
  // First the 15 significant digits a double holds, then the two decimals.
  const int magnitude = v > 0 ? static_cast<int>(std::floor(std::log10(v))) : 0;
  // At least 3 decimals are needed because the rounding reads the third one at `dot + 3`. The
  // largest double has 309 integer digits, which still fits `buf` with the point and 3 decimals.
  const int precision = std::clamp(14 - magnitude, 3, 40);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", precision, v);
  std::string s = buf;
  const size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, 2);
  // Adds one to the last kept digit and carries over nines. 99.995 gives "9999", which turns to
  // "0000" and gains a leading 1, so the result is "100.00".
  if (s[dot + 3] >= '5') {
    size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  std::string out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  // A small negative value such as -0.001 rounds to "0.00" and must not show as "-0.00".
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + out : out;
}

// A magic that is not in the upgrade list counts as not learned.
bool BattleHudView::IsLearnedMagic(int32_t magicNum) {
  for (const auto& data : UserInfoDataBase::Inst().GetUpgradeDataList(UpgradeType::Magic)) {
    if (data.idx == magicNum) return data.level > 0;
  }
  return false;
}

void BattleHudView::SetBar(engine::Text* text, engine::Image* bar, const BigDouble& part,
                           const BigDouble& whole) {
  // Also keeps the division below away from a zero `whole`, as when there is no hero and the
  // maximum is 0.
  if (BigDouble::Sign(part) == 0 || BigDouble::Sign(whole) <= 0) {
    if (text) text->text = "0%";
    if (bar) bar->fillAmount = 0.0f;
    return;
  }
  // The division is done in BigDouble, so two huge values are reduced to a ratio before the
  // conversion to double. 50 of 200 gives 0.25: the text "25.00%" and a fill of 0.25.
  const BigDouble ratio = part / whole;
  if (text) text->text = FormatPercent((ratio * BigDouble(100.0)).ToDouble()) + "%";
  if (bar) bar->fillAmount = static_cast<float>(ratio.ToDouble());
}

void BattleHudView::RefreshPlayerStat() {
  RefreshLevel();
  RefreshExpBar();
  RefreshMpBar();
}

void BattleHudView::RefreshLevel() {
  if (!levelText) return;
  BattleView* view = View();
  if (view != nullptr && view->battleSystemType == BattleSystemType::Portal) {
    levelText->text = "PLv." + std::to_string(UserBattleDataBase::Inst().plevel);
  } else {
    levelText->text = "Lv." + std::to_string(UserInfoDataBase::Inst().level);
  }
}

// The portal branch returns before the level cap test, so "MAX" belongs to the ordinary player
// level alone. With no hero the maximum stays 0 and SetBar shows an empty bar.
void BattleHudView::RefreshExpBar() {
  BattleView* view = View();
  const PlayerBehavior* hero = view != nullptr ? view->playerBehavior : nullptr;
  const BigDouble maxExp = hero != nullptr ? hero->maxExp : BigDouble(0.0);
  if (view != nullptr && view->battleSystemType == BattleSystemType::Portal) {
    SetBar(expText.Get(), expBarImage.Get(), UserBattleDataBase::Inst().plevelExp, maxExp);
    return;
  }
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  if (info.level >= StageFormulas::GetMaxPlayerLevel()) {
    if (expText) expText->text = "MAX";
    if (expBarImage) expBarImage->fillAmount = 1.0f;
    return;
  }
  SetBar(expText.Get(), expBarImage.Get(), info.curExp, maxExp);
}

// Unlike the experience bar, this one keeps its last text and fill when there is no hero.
void BattleHudView::RefreshMpBar() {
  BattleView* view = View();
  const PlayerBehavior* hero = view != nullptr ? view->playerBehavior : nullptr;
  if (hero == nullptr) return;
  SetBar(mpText.Get(), mpBarImage.Get(), hero->curMp, hero->maxMp);
}

void BattleHudView::RefreshAutoAttack() {
  if (!autoAttackImage) return;
  autoAttackImage->color =
      autoAttackImage->color.WithAlpha(UserInfoDataBase::Inst().autoAttack ? 1.0f : 0.5f);
}

// Flips the saved flag itself, then redraws from it, so the button cannot show a different state
// from the record.
void BattleHudView::ButtonAutoAttack() {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  info.autoAttack = !info.autoAttack;
  RefreshAutoAttack();
}

void BattleHudView::RefreshStageText() {
  if (BattleView* view = View()) view->RefreshStageText();
}

void BattleHudView::RefreshManaPotion() {
  BattleView* view = View();
  const PlayerBehavior* hero = view != nullptr ? view->playerBehavior : nullptr;
  if (!manaPotionText || hero == nullptr) return;
  manaPotionText->text = hero->Stat(StatType::ManaPotion).ToString() + "%";
}

// Undoes ShowManaPotionUsed. The image takes the whole colour, while the text changes only its
// alpha and so keeps its own tint.
void BattleHudView::ResetManaPotion() {
  if (manaPotionImage) manaPotionImage->color = Potion_Ready_Color;
  if (manaPotionText) manaPotionText->color = manaPotionText->color.WithAlpha(Potion_Ready_Color.a);
}

void BattleHudView::ShowManaPotionUsed() {
  if (manaPotionImage) manaPotionImage->color = Potion_Used_Color;
  if (manaPotionText) manaPotionText->color = manaPotionText->color.WithAlpha(Potion_Used_Color.a);
}

void BattleHudView::ButtonUseManaPotion() {
  if (BattleView* view = View()) view->ButtonUseManaPotion();
}

// Redraws the slots from the placed magics: a learned one gets its cost and a frame that marks the
// selected slot, an unlearned one is greyed with no cost. Children past Slot_Count are left alone.
void BattleHudView::RefreshSkillIcons() {
  if (!skillIconsRootTrans) return;
  BattleView* view = View();
  const PlayerBehavior* hero = view != nullptr ? view->playerBehavior : nullptr;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  const size_t count = std::min<size_t>(skillIconsRootTrans->ChildCount(), Slot_Count);
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject& slotObj = skillIconsRootTrans->Child(i);
    const int slot = static_cast<int>(i) + 1;
    const int32_t magic = info.GetPlacedMagicNum(slot);
    engine::Image* icon = slotObj.GetComponent<engine::Image>();
    engine::Image* frame = ChildComponent<engine::Image>(slotObj, 0);
    engine::Text* cost = ChildComponent<engine::Text>(slotObj, 1);
    if (icon) icon->bitmap = UiIcon("Magic-" + std::to_string(magic));
    if (IsLearnedMagic(magic)) {
      if (icon) icon->color = Learned_Icon_Color;
      if (frame)
        frame->bitmap =
            UiIcon(slot == info.lastSelectSlotNum ? "Portrait_frame 2" : "Portrait_frame 1");
      if (cost) {
        cost->text = "-";
        // Without a hero or a positive maximum there is nothing to divide by and the cost stays
        // "-".
        if (hero != nullptr && BigDouble::Sign(hero->maxMp) > 0) {
          // Rounded up so that a small cost does not read as 0%: 5 mana out of 300 is 1.67 percent
          // and shows as 2.
          const BigDouble percent =
              BigDouble::Ceiling(hero->skillMps[i] / hero->maxMp * BigDouble(100.0));
          cost->text = "-" + percent.ToDisplayText() + "%";
        }
      }
    } else {
      if (icon) icon->color = Locked_Icon_Color;
      if (frame) frame->bitmap = UiIcon("Portrait_frame 3");
      if (cost) cost->text.clear();
    }
  }
}

// Ignores the slot already selected and refuses a magic at level 0, so the selection moves only to
// a learned one. The redraw then moves the frame mark.
void BattleHudView::ButtonSkillSelect(int num) {
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  if (num == info.lastSelectSlotNum) return;
  if (info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(num)).level == 0) return;
  info.lastSelectSlotNum = num;
  RefreshSkillIcons();
}

// The press counts only while a battle is being played.
void BattleHudView::ButtonGiveup() {
  BattleView* view = View();
  if (view != nullptr && view->battlePlaying) view->ButtonGiveup();
}

void BattleHudView::SetExpBarPortalColor(bool portal) {
  if (expBarImage) expBarImage->color = portal ? portalLevelBarColor : normalLevelBarColor;
}

engine::GameObject* BattleHudView::MoneyEffectTemplate() const {
  if (!moneyEffectRoot || moneyEffectRoot->ChildCount() == 0) return nullptr;
  return &moneyEffectRoot->Child(0);
}

engine::GameObject* BattleHudView::DamageTextTemplate() const {
  if (!damageTextRoot || damageTextRoot->ChildCount() == 0) return nullptr;
  return &damageTextRoot->Child(0);
}

// Shows nothing when the view, the pool or a pooled object is missing; the gain itself is not
// touched here. A missing SpriteSystem costs only the icon.
void BattleHudView::ShowMoneyEffect(const MoneyEffectData& data) {
  BattleView* view = View();
  ObjectPool* pool = ObjectPool::Inst();
  if (view == nullptr || pool == nullptr) return;
  engine::GameObject* obj = pool->GetObjIfEmptyToCreate(view->Money_Effect_Pool_Name);
  if (obj == nullptr) return;
  if (auto* effect = obj->GetComponent<MoneyEffect>()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    effect->Show(sprites != nullptr ? sprites->GetMoneyIcon(data.moneyType) : nullptr,
                 static_cast<int32_t>(data.moneyType) > 100, data.point.ToDisplayText());
  }
}

}  // namespace bw
