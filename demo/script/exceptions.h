// The language's exception classes, RuntimeException and its subclasses, kept by the runner:
// what New makes of them, their Message and ErrorNumber, and which class a Catch takes. A class
// of the script may inherit one: its objects are exceptions too, seen as one through a view
// (ExceptionObject::object) that reads and writes their Message and ErrorNumber.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "runtime.h"

namespace script {

struct Instance;

// The exception class named `name` (in any case) in its own spelling; "" when it is none.
std::string exceptionClassNamed(std::string_view name);
bool isExceptionClass(std::string_view name);
// Whether an exception of class `cls` is a `ancestor`: the class itself or one it descends from.
// A class the runner does not know (one a plug-in raised) descends from RuntimeException.
bool descendsFrom(std::string_view cls, std::string_view ancestor);
// Whether `type` is an exception class or a class of the script that inherits one.
bool isExceptionType(const Runtime& rt, const std::string& type);
// Whether `o` holds an object of a class of the script that inherits an exception class.
bool isExceptionObject(const Operand& o);
// Whether `e` is a `type`: by its class, or by the script's class of the object it views.
bool exceptionIsA(const ExceptionObject& e, std::string_view type);

// The exception class `name` as a class of the script sees it when it inherits it: its
// Inherits (the class it descends from, "" for RuntimeException), the properties every
// exception has, Message and ErrorNumber, which are its objects' first fields, in this order,
// and Constructor(msg As String = "", number As Integer = 0); null when `name` is none.
std::shared_ptr<const ClassDefinition> exceptionDefinition(std::string_view name);
constexpr size_t kMessageField = 0;
constexpr size_t kErrorNumberField = 1;
// The view of `object`, of a class that inherits an exception class, as an exception; and the
// object a view holds, typed by its class.
std::shared_ptr<ExceptionObject> exceptionView(const std::shared_ptr<Instance>& object);
Operand viewedObject(const ExceptionObject& view);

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
