/*
 * Turns localization keys into shown text through one translator shared by the whole program,
 * falling back to the game data and then to the key itself.
 */
#include "ui/Localization.h"

#include <utility>

#include "data/GameDataBase.h"
#include "ui/UiWidgets.h"

namespace bw {
namespace {

TranslateFn& Translator() {
  static TranslateFn fn;
  return fn;
}

}  // namespace

void SetUiTranslator(TranslateFn translate) { Translator() = std::move(translate); }

std::string Translate(std::string_view key) {
  if (const TranslateFn& fn = Translator()) return fn(key);
  if (const GameDataBase* data = GameDataBase::Inst()) return data->FindLocalizationsText(key);
  return std::string(key);
}

void LocalizeTexts(engine::GameObject& root) {
  for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
    if (!text->localizationKey.empty()) {
      text->text = Translate(text->localizationKey);
    } else if (!text->text.empty()) {
      // The result overwrites the text that served as the key, so a label that must follow a later
      // language change needs a localizationKey.
      text->text = Translate(text->text);  // a label without a key is its own key
    }
  }
}

}  // namespace bw
