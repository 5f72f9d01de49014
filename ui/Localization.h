#pragma once
// Translation of the texts the UI shows: labels hold localization keys and are replaced by
// the text of the chosen language once the static data is loaded.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace bw {

/// Looks a localization key up; a missing key gives the key.
using TranslateFn = std::function<std::string(std::string_view key)>;

/// Replaces the translator (empty: the loaded game data's FindLocalizationsText, or the key
/// itself when no game data exists).
void SetUiTranslator(TranslateFn translate);
/// The text of a localization key in the chosen language.
std::string Translate(std::string_view key);
/// Translates every label below `root` (itself included), inactive ones too, through its
/// localization key; a label without a key is looked up by its text. Empty labels stay empty.
void LocalizeTexts(engine::GameObject& root);

}  // namespace bw
