#pragma once
// Plays a parsed script against a running application, one step per frame: clicks and keys
// press in one frame and release in the next, waits count game time. A press whose widget is
// missing fails its line and ends the script.
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/platform/InputEvent.h"

namespace bw::engine {

/// What a script needs from the application it drives.
class IScriptHost {
 public:
  virtual ~IScriptHost() = default;
  /// Delivers an event as if it came from the window, before this frame's update.
  virtual void InjectEvent(InputEvent event) = 0;
  /// Asks for a PNG of the frame about to be drawn, written after it is drawn.
  virtual void RequestScreenshot(const std::string& path) = 0;
  /// Where a press on the visible widget at `path` goes, or false with why there is none.
  virtual bool WidgetPoint(const std::string& path, Vec2& point, std::string& error) = 0;
  /// Asks for every visible text of the frame about to be drawn, written after it is drawn.
  virtual void RequestTexts(const std::string& path) = 0;
  virtual void Quit() = 0;
};

/// Runs script commands in order. Call Step once per frame with the game time so far.
class ScriptRunner {
 public:
  /// How long (game time) `press` waits for its widget to appear before the line fails: a
  /// screen still loading, or a popup still opening on a busy machine, is waited for.
  static constexpr double Press_Grace_Seconds = 10.0;

  explicit ScriptRunner(std::vector<ScriptCommand> commands);

  /// Runs the commands due in this frame.
  void Step(IScriptHost& host, double gameTime);
  bool Finished() const { return next >= commands.size() && !releasePending; }
  /// The line that failed and why; the script stops there.
  const std::optional<ScriptError>& Failure() const { return failure; }
  /// The line of the command running now (0 when finished).
  int CurrentLine() const;

 private:
  void Click(IScriptHost& host, Vec2 position);

  std::vector<ScriptCommand> commands;
  size_t next = 0;
  bool waiting = false;
  double waitUntil = 0.0;
  bool pressWaiting = false;  // a press looking for its widget until pressUntil
  double pressUntil = 0.0;
  bool releasePending = false;  // a click or key waits for its release frame
  InputEvent release;
  std::optional<ScriptError> failure;
};

}  // namespace bw::engine
