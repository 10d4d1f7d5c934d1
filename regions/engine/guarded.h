// Runs a piece of the engine so that nothing it throws leaves it: memory running out becomes
// OutOfMemory, the host's asking to stop Stopped, anything else Failed, and `out` is given back
// empty unless the answer is Done.
#pragma once

#include <new>

#include "../engine.h"
#include "stopping.h"

namespace regions::engine {

template <class Work> Outcome guarded(RegionFData& out, Work work) {
  out = {};
  try {
    const Outcome outcome = work();
    if (outcome != Outcome::Done) release(out);
    return outcome;
  } catch (const std::bad_alloc&) {
    release(out);
    return Outcome::OutOfMemory;
  } catch (const Stopped&) {
    release(out);
    return Outcome::Stopped;
  } catch (...) {
    release(out);
    return Outcome::Failed;
  }
}

} // namespace regions::engine
