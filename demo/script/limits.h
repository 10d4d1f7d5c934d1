// How far a script may go before the runner stops it with an error of its own, rather than
// running out of stack or memory. One home for each limit: the parser, the interpreter and the
// messages read them from here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace script {

// Brackets, unary operators, member accesses, argument lists and blocks nested in one another.
inline constexpr int kMaxNesting = 200;
// Subs and Functions running at once; one more raises StackOverflowException.
inline constexpr int kMaxCallDepth = 10000;
// The stack of the thread that parses and runs a script (see stack.h). The limits above fit in
// it many times over, also in a sanitizer build.
inline constexpr size_t kScriptStackBytes = size_t(512) << 20;
// What the stack guard keeps free on any thread: calls into the host and the plug-ins, and the
// frames between two checks, run in it.
inline constexpr size_t kStackReserve = size_t(512) << 10;
// The widest and highest picture `tessaline render` draws the raster fill into.
inline constexpr int kMaxRenderSide = 10000;

} // namespace script

namespace script {

// What one run may take. The defaults let ordinary scripts run to their end; a fuzzer or another
// host of untrusted scripts narrows them.
struct Resources {
  uint64_t steps = 0;                      // statements and loop rounds; 0: no limit
  size_t stringBytes = size_t(256) << 20;  // the longest String; longer: OutOfMemoryException
  size_t arrayElements = size_t(16) << 20; // the longest array; longer: OutOfMemoryException
  size_t objects = size_t(1) << 20;        // live objects of the script's classes; more: the same
  bool writesFiles = true;                 // whether Render may write its picture
  double seconds = 0;                      // the time a run may take; 0: no limit
};

} // namespace script
