/*
 * Checks the automation script language from text to execution. The parsing tests turn script text
 * into commands and compare each field, or feed bad lines and files and compare the errors and
 * their line numbers. The runner tests parse a script, give its commands to a ScriptRunner and
 * call Step with a host and a time that the test advances itself, so no real clock is involved.
 * RecordingHost stands in for the application: it turns each request into a short string in a
 * shared log, and the tests compare that log with the expected order of events.
 */
#include <gtest/gtest.h>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"

namespace bw::engine {
namespace {

// One valid line and the complete command it must give. The fields a command has no use for are
// expected at zero or empty, so a parser that leaves stray values in them fails too.
struct GoodLine {
  const char* line;
  ScriptCommandKind kind;
  float seconds;
  Vec2 position;
  // Holds whatever text the command carries: the canonical key name rather than the spelling in
  // the script, the text to type, a file path or a widget path.
  const char* text;
};

TEST(ScriptParseTest, AcceptsEveryCommand) {
  const GoodLine cases[] = {
      {"wait 1.5", ScriptCommandKind::Wait, 1.5f, {}, ""},
      {"  wait 0   # settle", ScriptCommandKind::Wait, 0.0f, {}, ""},
      {"click 640 360", ScriptCommandKind::Click, 0, {640, 360}, ""},
      {"click 10.5 -3", ScriptCommandKind::Click, 0, {10.5f, -3}, ""},
      {"key Escape", ScriptCommandKind::Key, 0, {}, "Escape"},
      {"key return", ScriptCommandKind::Key, 0, {}, "Return"},
      {"key Enter", ScriptCommandKind::Key, 0, {}, "Return"},
      {"key a", ScriptCommandKind::Key, 0, {}, "A"},
      {"key f12", ScriptCommandKind::Key, 0, {}, "F12"},
      {"type 마법사 wizard", ScriptCommandKind::Type, 0, {}, "마법사 wizard"},
      {"screenshot /tmp/shot one.png", ScriptCommandKind::Screenshot, 0, {}, "/tmp/shot one.png"},
      {"press WeaponStaffView/List/row:3/cell:12",
       ScriptCommandKind::Press,
       0,
       {},
       "WeaponStaffView/List/row:3/cell:12"},
      {"texts out/texts one.tsv", ScriptCommandKind::Texts, 0, {}, "out/texts one.tsv"},
      {"quit\r", ScriptCommandKind::Quit, 0, {}, ""},
  };
  for (const GoodLine& c : cases) {
    // Adds the script line to failure messages, as the cases share the same assertions.
    SCOPED_TRACE(c.line);
    ParsedScript s = ParseScript(c.line);
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
    // on an empty error list.
    ASSERT_TRUE(s.Ok()) << s.errors[0].ToString();
    ASSERT_EQ(s.commands.size(), 1u);
    const ScriptCommand& cmd = s.commands[0];
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_FLOAT_EQ(cmd.seconds, c.seconds);
    EXPECT_EQ(cmd.position, c.position);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_EQ(cmd.line, 1);
  }
}

TEST(ScriptParseTest, ReportsEveryBadLineWithItsNumber) {
  // Covers missing, surplus, negative and non-numeric arguments as well as unknown words. "Wait 1"
  // shows that command names are case-sensitive, unlike key names, and "type   # only a comment"
  // has no text left once the comment is taken off.
  const char* badLines[] = {
      "wait",       "wait -1",
      "wait soon",  "wait 1 2",
      "wait nan",   "click 10",
      "click a b",  "click 1 2 3",
      "key",        "key NoSuchKey",
      "key F13",    "key a b",
      "type",       "type   # only a comment",
      "screenshot", "quit now",
      "jump 3",     "Wait 1",
      "press",      "press A/B C",
      "texts",
  };
  for (const char* line : badLines) {
    SCOPED_TRACE(line);
    // The bad line comes fourth, after a comment, an empty line and a good command, so skipped
    // lines must still be counted. The single error also shows that the lines around it still
    // parse.
    std::string text = std::string("# header\n\nwait 1\n") + line + "\nquit\n";
    ParsedScript s = ParseScript(text);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 4);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(s.errors[0].ToString().rfind("line 4: ", 0), 0u);
  }
  ParsedScript two = ParseScript("jump\nwait 1\nclick\n");
  ASSERT_EQ(two.errors.size(), 2u);
  EXPECT_EQ(two.errors[1].line, 3);
}

TEST(ScriptParseTest, KeyNamesOutsideTheListAreRefused) {
  // The function keys end at F12, so F0 and F13 fall just outside the range. The other names catch
  // a number parser that would accept trailing letters, no digits or a sign.
  const char* refused[] = {"", "F0", "F13", "f1x", "FF", "F-1"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CanonicalKeyName(name).has_value());
  }
  EXPECT_EQ(CanonicalKeyName("f9"), "F9");
}

TEST(ScriptParseTest, UnreadableOrEndlessFilesAreOneError) {
  struct Case {
    const char* path;
    const char* says;
  };
  // /dev/zero never reaches an end, so the loader has to stop at its size limit instead of reading
  // to the end first. /tmp is a directory, which has no text to read.
  for (const Case& c : {Case{"/no/such/script.txt", "cannot read"},
                        Case{"/dev/zero", "larger than 1 MiB"}, Case{"/tmp", "cannot read"}}) {
    SCOPED_TRACE(c.path);
    ParsedScript s = LoadScriptFile(c.path);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 0);
    EXPECT_NE(s.errors[0].message.find(c.says), std::string::npos) << s.errors[0].message;
    EXPECT_NE(s.errors[0].message.find(c.path), std::string::npos) << s.errors[0].message;
  }
}

// Records what the runner asks for, frame by frame.
class RecordingHost : public IScriptHost {
 public:
  void InjectEvent(InputEvent e) override { log.push_back(Describe(e)); }
  void RequestScreenshot(const std::string& path) override { log.push_back("shot " + path); }
  void Quit() override { log.push_back("quit"); }
  bool WidgetPoint(const std::string& path, Vec2& point, std::string& error) override {
    // Logged before the outcome is known, so failed lookups show up as well and the retries of the
    // runner can be seen.
    log.push_back("find " + path);
    if (path != "Known/Button") {
      error = "no widget";
      return false;
    }
    point = {40, 50};
    return true;
  }
  void RequestTexts(const std::string& path) override { log.push_back("texts " + path); }
  static std::string Describe(const InputEvent& e) {
    switch (e.type) {
      case InputEventType::PointerDown:
        // Spells out the position only for the point that WidgetPoint hands back. A press can thus
        // be checked for its target, while a plain click logs just "down".
        return e.position == Vec2{40, 50} ? "down at 40 50" : "down";
      case InputEventType::PointerUp:
        return "up";
      case InputEventType::PointerMove:
        return "move";
      case InputEventType::KeyDown:
        return "keydown " + e.key;
      case InputEventType::KeyUp:
        return "keyup " + e.key;
      case InputEventType::TextInput:
        return "text " + e.text;
      default:
        return "?";
    }
  }
  std::vector<std::string> log;
};

TEST(ScriptRunnerTest, StepsThroughFramesAndWaitsGameTime) {
  ParsedScript s =
      ParseScript("click 1 2\nwait 0.5\nkey Escape\ntype hi\nscreenshot a.png\nquit\n");
  ASSERT_TRUE(s.Ok());
  ScriptRunner runner(s.commands);
  RecordingHost host;
  std::vector<std::vector<std::string>> frames;
  double t = 0;
  // The limit of 60 frames ends the loop even if the runner never finishes, so a stuck script
  // fails the checks below instead of hanging the test.
  for (int frame = 0; frame < 60 && !runner.Finished(); ++frame) {
    // Emptied before each step so that frames[n] holds just what step n asked for.
    host.log.clear();
    runner.Step(host, t);
    frames.push_back(host.log);
    t += 0.1;
  }
  using V = std::vector<std::string>;
  ASSERT_GE(frames.size(), 11u);
  // A click takes two frames, with the release in the second, and a key press is split the same
  // way further down. The next command starts in the frame after the release.
  EXPECT_EQ(frames[0], (V{"move", "down"}));
  EXPECT_EQ(frames[1], (V{"up"}));
  // The wait starts at frame 2 (t = 0.2) and ends when t reaches 0.7, at frame 7.
  for (int f = 2; f < 7; ++f) EXPECT_TRUE(frames[size_t(f)].empty()) << f;
  EXPECT_EQ(frames[7], (V{"keydown Escape"}));
  EXPECT_EQ(frames[8], (V{"keyup Escape"}));
  EXPECT_EQ(frames[9], (V{"text hi"}));
  EXPECT_EQ(frames[10], (V{"shot a.png"}));
  EXPECT_EQ(frames[11], (V{"quit"}));
  EXPECT_TRUE(runner.Finished());
  EXPECT_FALSE(runner.Failure().has_value());
}

// The log is kept across steps here, so it reads as one sequence. It shows that a press asks the
// host for the point first and then goes through the same move, down and up as a click.
TEST(ScriptRunnerTest, PressClicksTheWidgetsPointAndAMissingOneStopsTheScript) {
  ParsedScript s = ParseScript("press Known/Button\ntexts t.tsv\npress Gone/Button\nquit\n");
  ASSERT_TRUE(s.Ok());
  ScriptRunner runner(s.commands);
  RecordingHost host;
  // One frame a second: the missing widget is looked for until its grace has passed.
  int frame = 0;
  // The frame number doubles as the time in seconds. It is declared outside the loop because its
  // final value, the number of steps taken, is checked below.
  for (; frame < 30 && !runner.Finished(); ++frame) runner.Step(host, frame);
  using V = std::vector<std::string>;
  ASSERT_GE(host.log.size(), 6u);
  EXPECT_EQ(
      V(host.log.begin(), host.log.begin() + 6),
      (V{"find Known/Button", "move", "down at 40 50", "up", "texts t.tsv", "find Gone/Button"}));
  // With 12 to 15 steps, the last one ran at t = 11 to 14 seconds.
  EXPECT_GE(frame, 12) << "the press gave up before its grace";
  EXPECT_LE(frame, 15) << "the press waited past its grace";
  EXPECT_TRUE(runner.Finished());
  ASSERT_TRUE(runner.Failure().has_value());
  // The message joins the script line number, the command with its argument and the error text
  // that the host supplied.
  EXPECT_EQ(runner.Failure()->ToString(), "line 3: press Gone/Button: no widget");
}

}  // namespace
}  // namespace bw::engine
