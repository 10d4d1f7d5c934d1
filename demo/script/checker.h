// The check of a whole program before any of it runs, as a compiler makes it: every branch,
// loop and method body (called or not) is walked once; every name is resolved, every call matched
// to a declaration (the host's classes by the host's overload resolution), every assignment,
// argument and returned value checked against its declared type (a Function that ends without a
// Return gives its type's default value, as Xojo's do). Expressions are typed through a checking
// Runtime (runtime.h), so that the check and a run share each rule and its words: an error is
// reported as the run would report it. What only a run can know (Nil, bounds, division by zero) is
// left to the run, and a value whose type the check cannot know is taken as fitting anywhere.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ast.h"
#include "host/host.h"
#include "limits.h"
#include "type_id.h"

namespace script {

class Runtime;
class Stopper;

// What a program may use that earlier programs of the same interpreter made: the variables of
// the main part, the top-level constants, the Enums and the Subs and Functions (an interactive
// session builds on what ran before).
struct Known {
  struct Variable {
    std::string name;
    std::string type;
    bool constant = false;
    const Name* declaredBy = nullptr; // a variable's, as the run keeps it
  };
  std::vector<Variable> variables;
  std::vector<Variable> constants;
  std::vector<const Function*> functions;
  // Each Enum by its name in lower case, with its members' names.
  std::map<std::string, std::vector<std::string>> enums;
  std::vector<const ClassDefinition*> classes; // and modules
};

// Every error of `program` as written, sorted by line and column; empty when it may run. Throws
// a stopped ScriptError when `stopper` (by default one of the resources' time limit) stops it.
std::vector<ScriptError> check(host::Host& host, const Resources& resources, const Program& program,
                               const Known& known = {}, Stopper* stopper = nullptr);

// Rules of the script as written that the check and the run share (the run applies them again,
// for what the check could not type).

// The class on the right of IsA, in its registered spelling.
std::string isAClass(const Runtime& rt, const Expr& e);
// Throws at `variable` unless a For loop may count with it: a variable, not a constant, of a
// number type (`number`).
void checkCounter(const Name& variable, bool number, bool constant);
// Throws unless `f` takes `count` arguments: those it requires, up to all its parameters, or
// more with a ParamArray.
void checkArgumentCount(Position at, const Function& f, size_t count);
// Throws unless CType(value, Type) is written so.
void checkCTypeForm(const Expr& e);
// The class (the script's, an interface, a plug-in's or the host's) that a call Class(value)
// casts to, as CType(value, Class) does; "" when `e` is no such call.
std::string castClass(const Runtime& rt, const Expr& e);
// Throws unless Render is given its file name, width and height.
void checkRenderArguments(Position at, size_t count);
// Throws unless the argument `a` (at `at`; null when the call has values alone) of the ByRef
// parameter `p`, of type `wanted`, is a variable that may change: declared (`declared`), not a
// constant, and of the parameter's type (`type`, when it is known).
void checkByRefArgument(Position at, const Expr* a, const Parameter& p, bool declared,
                        bool constant, const TypeId* type, const std::string& wanted);

} // namespace script
