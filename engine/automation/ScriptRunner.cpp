/*
 * Feeds commands to the host as a small state machine that Step advances once per frame. `next` is
 * the command due, and a wait or a press still looking for its widget leaves it in place to be
 * tried again. Commands that act on the host end the frame's step, while a finished wait falls
 * through to the following command.
 */
#include "engine/automation/ScriptRunner.h"

namespace bw::engine {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands(std::move(commands)) {}

int ScriptRunner::CurrentLine() const { return next < commands.size() ? commands[next].line : 0; }

// Sends the move and the press now and stores the release for the next Step. `next` already moves
// on here, which is why Finished also looks at releasePending.
void ScriptRunner::Click(IScriptHost& host, Vec2 position) {
  host.InjectEvent(InputEvent::Pointer(InputEventType::PointerMove, position));
  host.InjectEvent(InputEvent::Pointer(InputEventType::PointerDown, position));
  release = InputEvent::Pointer(InputEventType::PointerUp, position);
  releasePending = true;
  ++next;
}

void ScriptRunner::Step(IScriptHost& host, double gameTime) {
  if (releasePending) {
    host.InjectEvent(release);
    releasePending = false;
    return;  // the release gets a frame of its own
  }
  while (next < commands.size()) {
    const ScriptCommand& c = commands[next];
    switch (c.kind) {
      case ScriptCommandKind::Wait:
        // The deadline is set only on the first visit; a wait of 0.5 first met at 2.0 ends at 2.5.
        // The small tolerance below keeps rounding in the time from costing an extra frame.
        if (!waiting) {
          waiting = true;
          waitUntil = gameTime + c.seconds;
        }
        if (gameTime + 1e-9 < waitUntil) return;
        waiting = false;
        ++next;
        break;
      case ScriptCommandKind::Click:
        Click(host, c.position);
        return;
      case ScriptCommandKind::Press: {
        Vec2 point;
        std::string error;
        if (!host.WidgetPoint(c.text, point, error)) {
          // The grace period starts at the first failed lookup and is not extended by later ones.
          if (!pressWaiting) {
            pressWaiting = true;
            pressUntil = gameTime + Press_Grace_Seconds;
          }
          if (gameTime + 1e-9 < pressUntil) return;  // look again next frame
          pressWaiting = false;
          failure = ScriptError{c.line, "press " + c.text + ": " + error};
          // Jumping to the end makes Finished true and CurrentLine 0, so the failing line is kept
          // in `failure`.
          next = commands.size();
          return;
        }
        pressWaiting = false;
        Click(host, point);
        return;
      }
      case ScriptCommandKind::Key:
        host.InjectEvent(InputEvent::Key(InputEventType::KeyDown, c.text));
        release = InputEvent::Key(InputEventType::KeyUp, c.text);
        releasePending = true;
        ++next;
        return;
      case ScriptCommandKind::Type:
        host.InjectEvent(InputEvent::Text(c.text));
        ++next;
        return;
      case ScriptCommandKind::Screenshot:
        host.RequestScreenshot(c.text);
        ++next;
        return;
      case ScriptCommandKind::Texts:
        host.RequestTexts(c.text);
        ++next;
        return;
      case ScriptCommandKind::Quit:
        host.Quit();
        next = commands.size();
        return;
    }
  }
}

}  // namespace bw::engine
