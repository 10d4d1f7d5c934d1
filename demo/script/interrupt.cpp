#include "interrupt.h"

#include <atomic>

namespace script {

namespace {

std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void requestInterrupt() noexcept {
  gInterrupted.store(true, std::memory_order_relaxed);
}

bool takeInterrupt() noexcept {
  return gInterrupted.load(std::memory_order_relaxed) &&
         gInterrupted.exchange(false, std::memory_order_relaxed);
}

} // namespace script
