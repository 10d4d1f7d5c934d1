/*
 * Builds the errors that several stages report, each from a position and the names involved, so
 * every stage uses the same wording. Each function returns the error, and the caller throws it.
 */
#include "messages.h"

namespace script {

ScriptError notDeclared(Position at, const std::string& name) {
  return {at, name + " is not declared"};
}
ScriptError alreadyDeclared(Position at, const std::string& name) {
  return {at, name + " is already declared"};
}
ScriptError alreadyDefined(Position at, const std::string& name) {
  return {at, name + " is already defined"};
}
ScriptError aConstant(Position at, const std::string& name) {
  return {at, name + " is a constant"};
}
ScriptError aMethodNotAVariable(Position at, const std::string& name) {
  return {at, name + " is a method, not a variable"};
}
ScriptError notAnArray(Position at, const std::string& name) {
  return {at, name + " is not an array"};
}
ScriptError notAnArrayVariable(Position at, const std::string& name) {
  return {at, name + " is not an array variable"};
}
ScriptError returnsNoValue(Position at, const std::string& name) {
  return {at, name + " does not return a value"};
}
ScriptError noSuchMember(Position at, const std::string& holder, const std::string& name) {
  return {at, holder + " has no member " + name};
}
ScriptError notAssignable(Position at, const std::string& type, const std::string& name) {
  // For example, notAssignable(at, "Color", "Red") reads "Color.Red cannot be assigned".
  return {at, type + "." + name + " cannot be assigned"};
}
ScriptError aPropertyAsStatement(Position at, const std::string& name) {
  // This is for a bare property named on its own as a statement.
  return {at, name + " is a property; a statement calls a method or assigns a value"};
}
ScriptError addressOfNoMethod(Position at, const std::string& name) {
  return {at, "AddressOf takes a method, not " + name};
}
ScriptError addressOfNoScriptMethod(Position at, const std::string& name) {
  return {at, "AddressOf takes a method of the script, not " + name};
}
ScriptError notAnException(Position at, const std::string& type) {
  return {at, "Raise takes an exception, not " + type};
}
ScriptError countsWithNumbers(Position at) {
  return {at, "a For loop counts with numbers"};
}
// This message is a fixed text that takes no name.
ScriptError zeroStep(Position at) {
  return {at, "the Step of a For loop must not be 0"};
}
ScriptError notIterable(Position at, const std::string& type) {
  // An empty type is shown as Nil, so notIterable(at, "") ends "not Nil".
  return {at, "For Each takes an array or a Dictionary, not " + (type.empty() ? "Nil" : type)};
}

} // namespace script
