#include "ui/Localization.h"

#include <utility>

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
  const TranslateFn& fn = Translator();
  return fn ? fn(key) : std::string(key);
}

void LocalizeTexts(engine::GameObject& root) {
  for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
    // The authored text is the key; it is kept so a second pass translates the key again.
    if (text->localizationKey.empty()) text->localizationKey = text->text;
    if (text->localizationKey.empty()) continue;
    text->text = Translate(text->localizationKey);
  }
}

}  // namespace bw
