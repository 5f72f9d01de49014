#include "engine/automation/ScriptRunner.h"

namespace bw::engine {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands(std::move(commands)) {}

int ScriptRunner::CurrentLine() const { return next < commands.size() ? commands[next].line : 0; }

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
        if (!waiting) {
          waiting = true;
          waitUntil = gameTime + c.seconds;
        }
        if (gameTime + 1e-9 < waitUntil) return;
        waiting = false;
        ++next;
        break;
      case ScriptCommandKind::Click:
        host.InjectEvent(InputEvent::Pointer(InputEventType::PointerMove, c.position));
        host.InjectEvent(InputEvent::Pointer(InputEventType::PointerDown, c.position));
        release = InputEvent::Pointer(InputEventType::PointerUp, c.position);
        releasePending = true;
        ++next;
        return;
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
      case ScriptCommandKind::Quit:
        host.Quit();
        next = commands.size();
        return;
    }
  }
}

}  // namespace bw::engine
