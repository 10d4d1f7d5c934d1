#include "stopping.h"

#include <atomic>

#include "../engine.h"

namespace regions {

namespace {

// Set once by the library's entry, the same value by every writer.
std::atomic<ShouldStop> gShouldStop{nullptr};

} // namespace

void setShouldStop(ShouldStop ask) {
  gShouldStop.store(ask, std::memory_order_relaxed);
}

namespace engine {

void Checkpoint::ask() {
  const ShouldStop shouldStop = gShouldStop.load(std::memory_order_relaxed);
  if (shouldStop && shouldStop()) throw Stopped{};
}

} // namespace engine

} // namespace regions
