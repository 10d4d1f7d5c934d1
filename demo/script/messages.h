// The errors of a script as written that more than one stage finds, each worded here alone: the
// check reports them, and the run the few it meets in what the check could not type.
#pragma once

#include <string>

#include "error.h"

namespace script {

ScriptError notDeclared(Position at, const std::string& name);
ScriptError alreadyDeclared(Position at, const std::string& name);
ScriptError alreadyDefined(Position at, const std::string& name);
ScriptError aConstant(Position at, const std::string& name);
ScriptError aMethodNotAVariable(Position at, const std::string& name);
ScriptError notAnArray(Position at, const std::string& name);
ScriptError notAnArrayVariable(Position at, const std::string& name);
ScriptError returnsNoValue(Position at, const std::string& name);
ScriptError noSuchMember(Position at, const std::string& holder, const std::string& name);
ScriptError notAssignable(Position at, const std::string& type, const std::string& name);
ScriptError aPropertyAsStatement(Position at, const std::string& name);
ScriptError addressOfNoMethod(Position at, const std::string& name);
ScriptError addressOfNoScriptMethod(Position at, const std::string& name);
ScriptError notAnException(Position at, const std::string& type);
ScriptError countsWithNumbers(Position at);
ScriptError zeroStep(Position at);
// `type` "" for Nil.
ScriptError notIterable(Position at, const std::string& type);

} // namespace script
