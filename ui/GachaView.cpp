/*
 * Runs the draw screen for polymorph forms: it shows the current level, the range and chances of
 * the forms, and the prices, all read from the profile and the rules. LateStart collects the draw
 * buttons from the layout and has to run after BindLayout; RefreshView then updates each collected
 * button. A draw or an upgrade goes to the rules first, and on success the screen is redrawn
 * before ShowResultView lays out `results`. Refusals change nothing here and at most show a
 * notice.
 */
#include "ui/GachaView.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "data/GameDataBase.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "rules/PolymorphPurchase.h"
#include "ui/ColorSystem.h"
#include "ui/LayoutBinder.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SoundSystem.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

using Farcount::BigDouble;

// The number after this prefix in a child's name is its draw count, so the layout decides which
// batch sizes are offered.
constexpr std::string_view Draw_Button_Prefix = "ButtonGacha:";

void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

/// A chance in percent with up to three decimals, trailing zeros dropped ("75", "0.006").
std::string Percent(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", p);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zero strip stops at the point: "10.000" becomes "10." and then "10", never "1".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + "%";
}

}  // namespace

void GachaView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<GachaView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Component("levelText", levelText);
  b.OptionalComponent("windowIcon", windowIcon);
  b.OptionalComponent("rangeText", rangeText);
  b.OptionalComponent("chanceText", chanceText);
  b.OptionalComponent("chanceText2", chanceText2);
  b.Component("costText", costText);
  b.Component("upgradeButton", upgradeButton);
  b.Object("drawButtonsRoot", drawButtonsRoot);
  b.Object("resultPopupObj", resultPopupObj);
  b.Object("resultListTrans", resultListTrans);
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<GachaView*>(self.Get())) v->Close();
  });
}

void GachaView::LateStart() {
  // A second run would list the draw buttons twice and make one press draw twice.
  if (lateStarted_) return;
  lateStarted_ = true;
  engine::Ref<engine::Component> self(this);
  for (size_t i = 0; drawButtonsRoot && i < drawButtonsRoot->ChildCount(); ++i) {
    engine::GameObject& child = drawButtonsRoot->Child(i);
    const std::string& name = child.Name();
    if (name.rfind(Draw_Button_Prefix, 0) != 0) continue;
    int32_t draws = 0;
    const char* first = name.data() + Draw_Button_Prefix.size();
    // "ButtonGacha:10" gives 10. A name with no number after the prefix, or one below 1, is left
    // out of the list and gets no handler.
    if (std::from_chars(first, name.data() + name.size(), draws).ec != std::errc{} || draws < 1)
      continue;
    drawButtons_.emplace_back(&child, draws);
    if (auto* button = child.GetComponent<engine::Button>()) {
      AddClick(*button, [self, draws] {
        if (auto* v = static_cast<GachaView*>(self.Get())) v->ButtonGacha(draws);
      });
    }
  }
  AddClick(*upgradeButton, [self] {
    if (auto* v = static_cast<GachaView*>(self.Get())) v->ButtonUpgrade();
  });
}

void GachaView::Open() {
  // Checked before the base Open, so a locked screen is neither shown nor refreshed; the player
  // just gets the hint.
  if (!rules::MineCleared(context.Progress())) {
    Notice(LocKey("InvasionHint-6"));
    return;
  }
  BaseViewEscapeStatic<GachaView>::Open();
  RefreshView();
  // Hides a result popup left over from the last time the screen was open.
  if (resultPopupObj) resultPopupObj->SetActive(false);
}

void GachaView::RefreshView() {
  UserInfoDataBase& profile = context.Profile();
  const int32_t g = profile.polymorphGachaUpgradeLevel;
  Show(levelText.Get(),
       FormatText("Lv.{0} / {1}", {std::to_string(g), std::to_string(rules::Max_Gacha_Level)}));
  // True from the maximum level on. No upgrade price is asked for in that case, neither here nor
  // for `canUpgrade` below, where `!top` is tested first.
  const bool top = g > rules::Max_Gacha_Level - 1;
  Show(costText.Get(), top ? "MAX" : rules::GachaUpgradePrice(g).ToDisplayText());
  const int32_t last = rules::PolymorphCount();
  // The window covers eight forms just above the level, cut off at the last form: level 0 gives 1
  // to 8, level 3 gives 4 to 11.
  const int32_t lo = std::min(g + 1, last), hi = std::min(g + 8, last);
  Show(rangeText.Get(), FormatText(FindText(LocKey("뽑기 범위: 변신 {0} ~ {1}")),
                                   {std::to_string(lo), std::to_string(hi)}));
  // Each form of the window with its chance, the most likely first, in two columns.
  std::string columns[2];
  const auto& t = rules::GachaThresholds();
  for (int j = static_cast<int>(t.size()) - 1; j >= 0; --j) {
    // The thresholds are running totals, so a form's chance is its entry minus the one before:
    // entries of 5 and 25 would mean 20 percent for the second. The first entry is measured from
    // 0.
    const float lower = j > 0 ? t[static_cast<size_t>(j - 1)] : 0.0f;
    const double p = static_cast<double>(t[static_cast<size_t>(j)]) - static_cast<double>(lower);
    // The index runs against the form number: at level 0, j = 7 is form 1 in the left column and j
    // = 6 is form 2 in the right one. Both this and the column formula count on a table of eight
    // entries.
    const int32_t form = std::min(g + 8 - j, last);
    std::string& column = columns[(7 - j) % 2];
    if (!column.empty()) column += "\n";
    column += FormatText(FindText(LocKey("변신 {0}")), {std::to_string(form)}) + "  " + Percent(p);
  }
  Show(chanceText.Get(), columns[0]);
  Show(chanceText2.Get(), columns[1]);
  if (windowIcon) {
    if (SpriteSystem* sprites = SpriteSystem::Inst())
      SetSprite(*windowIcon, sprites->GetIcon(UpgradeType::Polymorph, lo));
  }
  // The draw buttons: "N회 뽑기" and the Money3 price, in the player's language.
  const BigDouble money3 = profile.GetMoney(MoneyType::Money3);
  const ColorSystem* colors = ColorSystem::Inst();
  for (const auto& [button, draws] : drawButtons_) {
    if (!button) continue;
    if (auto* label = PartAt<engine::Text>(button.Get(), "Label"))
      SetText(*label, FormatText(FindText(LocKey("{0}회 뽑기")), {std::to_string(draws)}));
    if (auto* price = PartAt<engine::Text>(button.Get(), "Price"))
      SetText(*price, rules::GachaPrice(draws).ToDisplayText());
    // The button is dimmed, not disabled; a press still reaches ButtonGacha, where the rules
    // decide. Having exactly the price is enough for full opacity.
    if (auto* image = PartAt<engine::Image>(button.Get(), ""))
      image->color = image->color.WithAlpha(money3 >= rules::GachaPrice(draws) ? 1.0f : 0.5f);
  }
  const bool canUpgrade =
      !top && profile.GetMoney(MoneyType::Money2) >= rules::GachaUpgradePrice(g);
  if (engine::Image* image = ButtonImage(*upgradeButton); image && colors)
    SetColor(*image, colors->GetToggleButtonColorGreen(canUpgrade));
}

// The limit itself already counts as a large batch. ResultScale has to switch at the same count,
// or full-size cells would be placed in the grid meant for small ones.
int GachaView::ResultColumns(size_t count) {
  return count < static_cast<size_t>(rules::Gacha_Flat_Price_Draws) ? Small_Batch_Columns
                                                                    : Large_Batch_Columns;
}

float GachaView::ResultScale(size_t count) {
  return count < static_cast<size_t>(rules::Gacha_Flat_Price_Draws) ? 1.0f : Large_Batch_Scale;
}

// Fills the layout's existing cells from `results` and hides the rest; no cells are created. It
// may be called with an empty list, which hides them all.
void GachaView::ShowResultView() {
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayOneShot(sound->resultSound, 0.9f);
  if (resultPopupObj) resultPopupObj->SetActive(true);
  if (!resultListTrans) return;
  const int columns = ResultColumns(results.size());
  const float scale = ResultScale(results.size());
  SpriteSystem* sprites = SpriteSystem::Inst();
  constexpr float gap = 8.0f;
  const auto* area = resultListTrans->GetComponent<engine::RectTransform>();
  const float width = area != nullptr ? area->sizeDelta.x : 0.0f;
  for (size_t k = 0; k < resultListTrans->ChildCount(); ++k) {
    engine::GameObject& cell = resultListTrans->Child(k);
    const bool shown = k < results.size();
    cell.SetActive(shown);
    if (!shown) continue;
    const GachaResultData& r = results[k];
    if (auto* rect = cell.GetComponent<engine::RectTransform>()) {
      // The scale shrinks the cell from its top-left corner; the grid is centred across.
      const float w = rect->sizeDelta.x, h = rect->sizeDelta.y;
      // Cells fill row by row: with 5 columns, k = 7 lands in column 2 of row 1, both counted from
      // 0.
      const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
      const float pitchX = (w + gap) * scale, pitchY = (h + gap) * scale;
      // The last column has no gap after it, so one gap is added back before halving. With w =
      // 100, scale 1, 5 columns and a width of 600, the pitch is 108 and the left edge (600 - 540
      // + 8) / 2 = 34. A grid wider than the area starts at 0.
      const float left =
          std::max(0.0f, (width - pitchX * static_cast<float>(columns) + gap * scale) * 0.5f);
      // The size stays unscaled because the local scale set below already shrinks the cell;
      // scaling here too would apply it twice.
      rect->SetTopLeft(left + static_cast<float>(col) * pitchX, static_cast<float>(row) * pitchY, w,
                       h);
    }
    cell.GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (engine::GameObject* mark = cell.FindChild("New")) mark->SetActive(r.isFirst);
    if (auto* icon = PartAt<engine::Image>(&cell, "Icon"); icon && sprites)
      SetSprite(*icon, sprites->GetIcon(UpgradeType::Polymorph, r.idx));
    if (auto* count = PartAt<engine::Text>(&cell, "Count"))
      SetText(*count, FormatText("x{0}", {std::to_string(r.count)}));
  }
}

engine::IRandom& GachaView::Random() {
  // A generator set from outside wins. Otherwise one is made on first use and kept, so later draws
  // continue its sequence instead of seeding again.
  if (random != nullptr) return *random;
  if (!ownRandom_) ownRandom_ = engine::MakeTimeSeededRandom();
  return *ownRandom_;
}

void GachaView::Notice(std::string_view key) {
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
}

void GachaView::ButtonGacha(int32_t gachaCount) {
  rules::GachaDraw drawn = rules::DrawGacha(context.Profile(), Random(), gachaCount);
  if (!drawn.outcome) {
    if (!drawn.outcome.notice.empty()) Notice(drawn.outcome.notice);
    return;
  }
  // Replaced only after a successful draw, so a refused one leaves the earlier results in place.
  results = std::move(drawn.results);
  SavePurchase();
  RefreshView();
  ShowResultView();
  RefreshMoneyBar();
}

// Raises the draw level through the rules, then follows the same steps as a draw.
void GachaView::ButtonUpgrade() {
  const rules::Outcome up = rules::UpgradeGacha(context.Profile());
  if (!up) {
    if (!up.notice.empty()) Notice(up.notice);
    return;
  }
  // Emptied so ShowResultView does not present the last draw again: the popup and its sound still
  // come, but with all cells hidden.
  results.clear();
  SavePurchase();
  RefreshView();
  ShowResultView();
  RefreshMoneyBar();
}

}  // namespace bw
