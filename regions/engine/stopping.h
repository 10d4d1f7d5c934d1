// Ending a long operation when the host asks: the long loops of the stages step a Checkpoint,
// which every so many steps asks the question set with setShouldStop (engine.h); a yes throws
// Stopped, which guarded() turns into the answer Stopped, with nothing made.
#pragma once

#include <cstdint>

namespace regions::engine {

struct Stopped {};

class Checkpoint {
public:
  // `work` steps done: an operation ends within a few milliseconds of the host's asking, and
  // the question costs nothing beside the work between two askings.
  void step(uint32_t work = 1) {
    count_ += work;
    if (count_ >= kStride) {
      count_ = 0;
      ask();
    }
  }

private:
  static constexpr uint32_t kStride = 1u << 14;
  static void ask();

  uint32_t count_ = 0;
};

} // namespace regions::engine
