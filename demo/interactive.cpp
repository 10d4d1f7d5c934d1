#include "interactive.h"

#include <editline/readline.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "script/interrupt.h"
#include "script/session.h"

namespace tessaline {

namespace {

void interrupt(int) {
  script::requestInterrupt();
}

} // namespace

int interactive(host::Host& host, const script::Resources& resources) {
  // Ctrl-C stops the running statement rather than the session.
  struct sigaction onInterrupt {};
  onInterrupt.sa_handler = &interrupt;
  sigemptyset(&onInterrupt.sa_mask);
  onInterrupt.sa_flags = SA_RESTART;
  sigaction(SIGINT, &onInterrupt, nullptr);
  script::Session session(host, std::cout, std::cerr, resources);
  std::cout << "Statements run as they are typed; a block runs at the line that closes it, and "
               "an expression shows its value. Ctrl-C stops a statement, Ctrl-D ends.\n";
  for (;;) {
    std::cout.flush();
    std::unique_ptr<char, void (*)(void*)> line(readline(session.waiting() ? "...> " : "> "),
                                                &std::free);
    if (!line) {
      // Ctrl-C at the prompt also ends the line being read: it drops what was typed, and the
      // session goes on. Only Ctrl-D ends it.
      if (!script::takeInterrupt()) break;
      std::cout << "\n";
      session.discard();
      continue;
    }
    if (*line) add_history(line.get());
    session.feed(line.get());
  }
  std::cout << "\n";
  if (session.waiting()) std::cerr << "tessaline: the last block was not closed\n";
  session.end();
  return 0;
}

} // namespace tessaline
