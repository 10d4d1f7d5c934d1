// The interactive session at a terminal: line editing and history by libedit.
#pragma once

#include "host/host.h"
#include "script/limits.h"

namespace tessaline {

// Reads statements at the terminal until end of input (Ctrl-D) and runs them in a Session, each
// within `resources` (its time limit).
int interactive(host::Host& host, const script::Resources& resources);

} // namespace tessaline
