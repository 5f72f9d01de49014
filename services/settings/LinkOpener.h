#pragma once
// Opens a web address in the desktop's browser by running `xdg-open ADDRESS` directly (no
// shell: the address is one plain argument), and reports a failed start or a failed exit
// without ever waiting for the browser.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bw {

/// Starts the desktop's opener and watches its children without blocking.
class LinkOpener {
 public:
  /// How long a started opener is watched for a failing exit before it is left to run.
  static constexpr double Watch_Seconds = 15.0;

  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;
  /// Children still running are left to the system (they are not killed).
  ~LinkOpener();

  /// Starts the opener on `url` (an http or https address). Empty on success; else why not.
  std::string Open(const std::string& url);
  /// Reaps finished children without waiting. Returns how many of the watched ones ended
  /// with a failure (the opener found no browser); children past their watch time are
  /// still reaped but no longer reported.
  int PollFailures(double nowSeconds);
  /// Whether any started child is still watched.
  bool Watching() const;

 private:
  struct Child {
    pid_t pid;
    double started;
  };
  std::string program_;
  std::vector<Child> children_;
};

/// Seconds on a steady clock, for PollFailures.
double SteadySeconds();

}  // namespace bw
