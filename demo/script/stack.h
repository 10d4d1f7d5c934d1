// The stack a script runs on. Nested expressions, blocks and calls recurse in the parser and the
// interpreter; a thread of its own gives them a stack of a known, large size, and the guard
// stops them before any thread's stack runs out.
#pragma once

#include <cstdint>
#include <functional>

namespace script {

// Runs `work` on a new thread with a stack of kScriptStackBytes and waits for it; an exception
// that `work` throws is thrown again in the caller.
void onScriptStack(const std::function<void()>& work);

// Measures the stack of the thread that makes it; low() is true once less than kStackReserve
// of it is left below the caller.
class StackGuard {
public:
  StackGuard();
  bool low() const;

private:
  uintptr_t floor_ = 0; // lowest usable address plus the reserve; 0 when the stack is unknown
};

} // namespace script
