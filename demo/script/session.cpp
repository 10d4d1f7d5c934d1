/*
 * Gathers lines until they parse as whole statements, then runs them on the script's stack and
 * writes each line of any error report to the error stream.
 */
#include "session.h"

#include "interrupt.h"
#include "parser.h"
#include "stack.h"

namespace script {

Session::Session(host::Host& host, std::ostream& out, std::ostream& errors, Resources resources)
    : interpreter_(host, out, resources), errors_(errors) {}

void Session::feed(const std::string& line) {
  pending_ += line;
  pending_ += '\n';
  takeInterrupt(); // a Ctrl-C typed while no statement ran stops none
  try {
    onScriptStack([&] {
      const Program program = parse(pending_, {.interactive = true});
      // Cleared before running, so a runtime error never leaves the statement pending to run again
      // with the next line.
      pending_.clear();
      interpreter_.run(program);
    });
  } catch (const ScriptError& e) {
    // An unclosed block or continued line keeps its text, to be parsed again with the next line.
    if (e.incomplete()) return;
    pending_.clear();
    report(e);
  }
}

void Session::end() {
  takeInterrupt();
  try {
    onScriptStack([&] { interpreter_.finish(); });
  } catch (const ScriptError& e) {
    report(e);
  }
}

void Session::report(const ScriptError& e) {
  for (const std::string& line : reportLines(e)) errors_ << line << std::endl;
}

} // namespace script
