// Xojo method declarations as the plug-ins register them, e.g.
// "Rotate(angle as Double,rotateAroundPoint as PointF)" or "LenB( s as string ) as integer",
// and the overload resolution that picks one of several declarations for a call.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace host {

struct Parameter {
  std::string name;
  std::string type;   // as written, e.g. "Double", "Xojo.Core.Point"
  bool array = false; // "point() as Integer"
};

struct Declaration {
  std::string text; // as registered, blanks included
  std::string name;
  std::vector<Parameter> params;
  std::string result; // "" for a method without a result
};

// Parses a declaration; on failure returns nullopt and, if asked, says why.
std::optional<Declaration> parseDeclaration(std::string_view text, std::string* error = nullptr);

// True when the type names are the same Xojo type (the language ignores case).
bool sameType(std::string_view a, std::string_view b);

// The scalar types of the language; every other type name names a class.
enum class TypeKind { Double, Integer, Boolean, String, Color, Class };
TypeKind typeKind(std::string_view type);

// True when both declare the same method: the same name, parameter types and result, whatever
// the blanks, the parameter names and the case.
bool sameMethod(const Declaration& a, const Declaration& b);

// What passing `arg` to `param` costs: 0 for an exact type (Nil or an object of the class to a
// class parameter, a host array of the element type to an array parameter included), 1 for an
// Integer to a Double, 2 for a Double to an Integer (truncated toward zero); nullopt when it
// cannot be passed. `declaredClass`, when not empty, is the class the argument's expression was
// declared with: a Nil of a variable declared As PointF passes only to a PointF parameter, as in
// the language.
std::optional<int> conversionCost(const Value& arg, const Parameter& param,
                                  std::string_view declaredClass = {});

// The best of `candidates` for a call with `args`, as the language resolves overloads: each
// argument must convert to its parameter (an exact type, an Integer to a Double, a Double to an
// Integer, Nil or an object of the class to a class parameter); fewer conversions win; a tie
// between the best is ambiguous. `declaredClasses`, when given, holds the declared class of each
// argument ("" where it has none), as conversionCost takes it. Returns the index into
// `candidates`, or -1 with a message.
int resolveOverload(const std::vector<const Declaration*>& candidates,
                    const std::vector<Value>& args, std::string* error = nullptr,
                    const std::vector<std::string>& declaredClasses = {});

// "Rotate(Double, PointF)": a call's shape, for messages. An argument that holds Nil shows the
// class it was declared with, where `declaredClasses` gives one (as resolveOverload takes them).
std::string callShape(std::string_view name, const std::vector<Value>& args,
                      const std::vector<std::string>& declaredClasses = {});

// "no method Rotate(String)" or "no constructor Constructor(String)": what a class lacks for a
// call. The messages of resolveOverload read the same way, so that the host can put the class
// name in front: "PolygonF has no method Rotate(String)".
std::string noMatchMessage(std::string_view name, const std::vector<Value>& args,
                           const std::vector<std::string>& declaredClasses = {});

} // namespace host
