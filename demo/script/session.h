// An interactive session: lines read one after another, each run as soon as it completes a
// statement. A block (If, For, Sub, ...) waits for the line that closes it; a bare expression
// prints its value; an error is reported and the session goes on with what ran before it.
#pragma once

#include <ostream>
#include <string>

#include "error.h"
#include "host/host.h"
#include "interpreter.h"

namespace script {

class Session {
public:
  // Printed values go to `out`, errors to `errors`; each statement may take `resources`.
  Session(host::Host& host, std::ostream& out, std::ostream& errors, Resources resources = {});

  // Takes one line (without its line end) and runs the statements it completes.
  void feed(const std::string& line);
  // True while the lines taken end inside a block or a continued line.
  bool waiting() const { return !pending_.empty(); }
  // Drops the lines of a block not yet complete.
  void discard() { pending_.clear(); }
  // Ends the session as a script ends (Interpreter::finish), reporting a Destructor that fails.
  void end();

private:
  void report(const ScriptError& e);

  Interpreter interpreter_;
  std::ostream& errors_;
  std::string pending_; // lines of a statement not yet complete
};

} // namespace script
