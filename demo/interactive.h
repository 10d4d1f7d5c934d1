// The interactive session at a terminal: line editing and history by libedit.
#pragma once

#include "host/host.h"

namespace tessaline {

// Reads statements at the terminal until end of input (Ctrl-D) and runs them in a Session.
int interactive(host::Host& host);

} // namespace tessaline
