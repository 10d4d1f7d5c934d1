/*
 * Keeps one process-wide interruption flag, which requestInterrupt sets (a signal handler may call
 * it) and takeInterrupt clears, and a Stopper that checks that flag and its own deadline. due
 * records why a run is to stop, and stop turns that reason into a Stopped ScriptError.
 */
#include "interrupt.h"

#include <atomic>

#include "numbers.h"

namespace script {

namespace {

std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void requestInterrupt() noexcept {
  gInterrupted.store(true, std::memory_order_relaxed);
}

bool takeInterrupt() noexcept {
  // The relaxed load comes first, so the common case with no request skips the exchange. The
  // exchange clears the flag, so each request is taken once.
  return gInterrupted.load(std::memory_order_relaxed) &&
         gInterrupted.exchange(false, std::memory_order_relaxed);
}

Stopper::Stopper(double seconds) : seconds_(seconds) {
  // A limit of 0 or below leaves deadline_ empty, so the time limit never fires.
  if (seconds > 0)
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds));
}

bool Stopper::due() noexcept {
  if (takeInterrupt()) why_ = Why::CtrlC;
  // Once why_ is set it stays, and Ctrl-C takes precedence over the time limit.
  if (why_ == Why::None && deadline_ && std::chrono::steady_clock::now() > *deadline_)
    why_ = Why::TimeUp;
  return why_ != Why::None;
}

void Stopper::stop(Position at) const {
  if (why_ == Why::CtrlC) throw ScriptError(at, "stopped by Ctrl-C", ScriptError::Kind::Stopped);
  // Any reason other than CtrlC gets the time-limit message.
  throw ScriptError(at,
                    "stopped: the script ran past its time limit of " + doubleText(seconds_) + " s",
                    ScriptError::Kind::Stopped);
}

} // namespace script
