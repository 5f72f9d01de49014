/*
 * Looks up localized texts, through the game data when it is loaded and through Translate
 * otherwise, and fills numbered placeholders.
 */
#include "ui/ScreenText.h"

#include "data/GameDataBase.h"
#include "ui/Localization.h"

namespace bw {

std::string FindText(std::string_view key) {
  if (const GameDataBase* data = GameDataBase::Inst()) return data->FindLocalizationsText(key);
  return Translate(key);
}

// Copies the format in one pass. "{0} - {1}" with "A" and "7" gives "A - 7", while "{2}" with two
// arguments, "{}" and "{x}" stay as written. Inserted text is not scanned again, so braces inside
// an argument are kept.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9')
            digits = false;
          else
            index = index * 10 + static_cast<size_t>(format[k] - '0');
        }
        if (digits && index < args.size()) {
          out += *(args.begin() + index);
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace bw
