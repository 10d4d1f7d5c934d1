// The language's exception classes, RuntimeException and its subclasses, kept by the runner:
// what New makes of them, their Message and ErrorNumber, and which class a Catch takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime.h"

namespace script {

// The exception class named `name` (in any case) in its own spelling; "" when it is none.
std::string exceptionClassNamed(std::string_view name);
bool isExceptionClass(std::string_view name);
// Whether an exception of class `cls` is a `ancestor`: the class itself or one it descends from.
// A class the runner does not know (one a plug-in raised) descends from RuntimeException.
bool descendsFrom(std::string_view cls, std::string_view ancestor);

// New cls([message [, errorNumber]]).
Operand newException(Runtime& rt, Position at, const std::string& cls,
                     const std::vector<Operand>& args);
// e.Message or e.ErrorNumber of an exception operand (or of a Nil declared with an exception
// class); nullopt when `self` is neither.
std::optional<Operand> exceptionMember(Position at, const Operand& self, const std::string& name,
                                       const std::vector<Operand>& args);
// e.Message = value, e.ErrorNumber = value; false when `self` is no exception operand.
bool assignExceptionMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                           const Operand& value, Position valueAt);

} // namespace script
