// Runs parsed scripts against the classes a host knows: declarations, assignments, calls,
// control flow, Subs and Functions, Print and Render. The variables hold host objects, so the
// interpreter must be destroyed before the host.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "ast.h"
#include "host/host.h"
#include "limits.h"

namespace script {

class Interpreter {
public:
  Interpreter(host::Host& host, std::ostream& out, Resources resources = {});
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Adds the program's Subs and Functions to those known, then runs its main part. The
  // variables of the main part stay for the next program, as lines of an interactive session
  // build on each other. Throws ScriptError at the first statement that fails; what ran before
  // it stays done.
  void run(const Program& program);
  // Ends the script that ran: what its variables and the classes' shared properties hold goes,
  // and the Destructors of the objects that go with it run (those of objects in a cycle do not).
  // Throws ScriptError when one fails; the interpreter then frees what is left without them.
  void finish();
  // The PolygonF objects the variables (and their arrays) hold, in the order of declaration.
  std::vector<host::Value> polygons() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

// Render's report: "Render: 2 polygons into tour.png (320 x 240)".
std::string renderReport(size_t polygons, const std::string& path, int width, int height);

} // namespace script
