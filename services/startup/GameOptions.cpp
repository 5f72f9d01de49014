/*
 * Turns the command line into a GameOptions value and supplies the help text. ParseGameOptions
 * walks the arguments once from left to right, a plain flag using up one argument and an option
 * with a value two. The first wrong argument ends the walk with a message in error, so the options
 * of a result that is not Ok() may be half filled.
 */
#include "services/startup/GameOptions.h"

#include <charconv>

namespace bw {

// The parser does not read this text, so a new option needs its branch in ParseGameOptions as well
// as its lines here. The literals join into one string, hence the newline that closes each line.
std::string GameUsage() {
  return "usage: brambleway [--script FILE] [--headless] [--seed N] [--fast] [--data-dir DIR]\n"
         "                  [--time-source URL] [--keep-aspect] [--assets DIR]\n"
         "                  [--renderer NAME] [--no-picture-cache] [--dev]\n"
         "  --script FILE      replay the input commands of FILE, then exit\n"
         "  --headless         run without a window or sound\n"
         "  --seed N           fix every random draw\n"
         "  --fast             step the game clock in fixed 1/60 s steps as fast as the\n"
         "                     machine allows; with a window every step is also drawn, so\n"
         "                     the display's refresh paces it (with --headless: full speed)\n"
         "  --data-dir DIR     keep the saved game in DIR\n"
         "  --time-source URL  read the server time from URL\n"
         "  --keep-aspect      keep the 16:9 picture with black bars\n"
         "  --assets DIR       read the game's assets from DIR (else $BRAMBLEWAY_ASSETS, else\n"
         "                     the installed ones beside the program, else the source tree's)\n"
         "  --renderer NAME    auto (the graphics card when there is one), software or\n"
         "                     accelerated (falls back to software without a card)\n"
         "  --no-picture-cache draw every shape anew each frame (slower; for comparison)\n"
         "  --dev              a development run: F9 opens the test panel, Q/E/C/S capture\n"
         "                     magic effects and screenshots, the frame rates are shown\n"
         "script commands, one a line (# starts a comment):\n"
         "  wait SECONDS       let game time pass\n"
         "  click X Y          press and release at X Y (1280x720 reference units)\n"
         "  press PATH         click the centre of the visible widget at PATH, names from its\n"
         "                     screen's layout root down (WeaponView/RootView/Panel/ButtonTab:2);\n"
         "                     a name that is no direct child stands for the one visible\n"
         "                     widget of that name below (WeaponStaffView/ButtonUpgrade); no\n"
         "                     such widget fails the line and ends the run with status 2\n"
         "  key NAME           press and release a key (Escape, Return, a letter, F1-F12...)\n"
         "  type TEXT          type TEXT into the focused field\n"
         "  screenshot FILE    save the next frame as PNG (relative to the working folder)\n"
         "  texts FILE         write every visible text of the next frame as PATH<TAB>TEXT\n"
         "                     lines (newlines in texts written \\n)\n"
         "  quit               end the run\n";
}

GameOptionsResult ParseGameOptions(const std::vector<std::string>& args) {
  GameOptionsResult r;
  GameOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current one as the value and moves i on to it, so the loop's
    // own step then passes it. With --seed 42 --fast, i goes from 0 to 1 here and to 2 in the
    // loop, which reads --fast next. A missing or empty value sets error and leaves out and i
    // unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a wrong argument after --help still sets error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--keep-aspect") {
      o.keepAspect = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--no-picture-cache") {
      o.pictureCache = false;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return r;
      if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "accelerated") {
        r.error = "--renderer needs auto, software or accelerated, not '" + o.renderer + "'";
        return r;
      }
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--time-source") {
      if (!value(o.timeSource)) return r;
    } else if (a == "--assets") {
      // The value goes through a local string because assets is an optional, which stays unset
      // unless the option was given.
      std::string dir;
      if (!value(dir)) return r;
      o.assets = dir;
    } else if (a == "--seed") {
      std::string text;
      if (!value(text)) return r;
      uint64_t seed = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      // The whole text must be decimal digits that fit 64 bits. 12x stops at the x, so end falls
      // short; -1 gives an error because an unsigned parse takes no minus sign;
      // 18446744073709551616 is out of range.
      if (ec != std::errc() || end != text.data() + text.size()) {
        r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
        return r;
      }
      o.seed = seed;
    } else {
      // Names must match exactly: --seed=5 ends up here, and so does a bare word.
      r.error = "unknown argument '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace bw
