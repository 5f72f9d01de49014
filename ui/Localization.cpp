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
  for (UiText* text : root.GetComponentsInChildren<UiText>(true)) {
    if (GetText(*text).empty()) continue;
    SetText(*text, Translate(GetText(*text)));
  }
}

}  // namespace bw
