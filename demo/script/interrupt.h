// Stopping a check or a run from outside it: Ctrl-C in an interactive session asks, and the
// check or the run stops at its next step, leaving the session as it was; a time limit stops it
// when the time is up.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "error.h"

namespace script {

// Safe to call from a signal handler.
void requestInterrupt() noexcept;
// Whether an interruption was asked for since the last call, forgetting it.
bool takeInterrupt() noexcept;

// The time limit of one program, its check and its run together, and Ctrl-C.
class Stopper {
public:
  // `seconds` from now on; none when 0.
  explicit Stopper(double seconds);
  // Throws a stopped ScriptError at `at` when Ctrl-C was asked for or the time is up, or `due`
  // found so. The clock is read now and then: a step is far shorter than the limit's precision
  // needs.
  void poll(Position at) {
    if (takeInterrupt()) why_ = Why::CtrlC;
    if (why_ == Why::None && deadline_ && ++polls_ % 1024 == 0 &&
        std::chrono::steady_clock::now() > *deadline_)
      why_ = Why::TimeUp;
    if (why_ != Why::None) stop(at);
  }
  // Whether the run is to stop, for work that cannot throw the error itself (a plug-in's long
  // call asks through the host, far less often than a step); the next poll throws it.
  bool due() noexcept;

private:
  enum class Why { None, CtrlC, TimeUp };
  [[noreturn]] void stop(Position at) const;

  double seconds_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  uint64_t polls_ = 0;
  Why why_ = Why::None;
};

} // namespace script
