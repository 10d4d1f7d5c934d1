// Stopping a running script from outside it: Ctrl-C in an interactive session asks, and the
// interpreter stops the running statement at its next step, leaving the session as it was.
#pragma once

namespace script {

// Safe to call from a signal handler.
void requestInterrupt() noexcept;
// Whether an interruption was asked for since the last call, forgetting it.
bool takeInterrupt() noexcept;

} // namespace script
