/*
 * Starts a separate program for a web address and later collects its exit status without blocking.
 * Open records each started child with its start time, and PollFailures must be called from time
 * to time to reap them and count early failures.
 */
#include "services/settings/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/Http.h"

extern char** environ;

namespace bw {

LinkOpener::~LinkOpener() {
  for (const Child& c : children_) waitpid(c.pid, nullptr, WNOHANG);
}

std::string LinkOpener::Open(const std::string& url) {
  const engine::UrlParseResult parsed = engine::ParseUrl(url);
  if (!parsed.url) return "the address is not an http or https address: " + parsed.error;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener reads nothing from the game's input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv takes mutable char pointers, so the program and the address are copied into local strings
  // that live until the spawn returns.
  std::string program = program_;
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return program_ + " could not be started: " + std::strerror(rc);
  children_.push_back({pid, SteadySeconds()});
  return {};
}

int LinkOpener::PollFailures(double nowSeconds) {
  int failures = 0;
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t done = waitpid(it->pid, &status, WNOHANG);
    const bool watched = nowSeconds - it->started <= Watch_Seconds;
    if (done == it->pid || (done < 0 && errno == ECHILD)) {
      // Exit code 3 seen after 4 seconds counts as a failure; the same exit first seen after 20
      // seconds is past the 15 second limit, so the child is erased but not counted. ECHILD means
      // there is no child left to wait for, so its entry goes too.
      const bool ok = done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok && watched) ++failures;
      it = children_.erase(it);
    } else {
      ++it;
    }
  }
  return failures;
}

bool LinkOpener::Watching() const {
  const double now = SteadySeconds();
  for (const Child& c : children_) {
    if (now - c.started <= Watch_Seconds) return true;
  }
  return false;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bw
