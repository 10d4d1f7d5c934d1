// What the language has built in: its global functions (Str, Format, CStr, CDbl, Val, Len,
// Left, Right, Mid, Uppercase, Lowercase, Titlecase, StrComp, the text functions InStr, InStrB,
// Replace, ReplaceAll, Trim, LTrim, RTrim, Chr, Asc, Split, Join, NthField, CountFields and Hex,
// the mathematics, Sign, Min, Max, Rnd, Ticks, Microseconds, EndOfLine, Ubound, Array, RGB, the
// target constants), the functions of its modules (Color's in colors.h, String.Chr,
// String.FromArray, Integer.FromString, Double.FromString, System.Ticks, System.Microseconds,
// DateTime.Now, DateTime.FromString, Bitwise and ComparisonOptions), and the members of its own
// values: a String's Length, Bytes, Characters, Compare, Left, Right, Middle, Uppercase, Lowercase,
// Titlecase, IndexOf, Replace, ReplaceAll, Trim, TrimLeft, TrimRight, Asc, Split, ToArray,
// NthField, CountFields, ToDouble, ToInteger, Val, Contains, BeginsWith and EndsWith; a number's
// and a Boolean's ToString; an integer's ToHex; a Color's Red, Green, Blue and Alpha; an
// exception's Message and ErrorNumber; a Variant's IntegerValue, DoubleValue, StringValue,
// BooleanValue, ColorValue and IsNull; a Dictionary's and a Pair's members (dictionary.h); a
// DateTime's and a DateInterval's (dates.h); and an array's Add, AddRow, Append, AddAt, Insert,
// RemoveAt, Remove, RemoveAll, Pop, ResizeTo, IndexOf, Sort, SortWith, Shuffle, LastIndex,
// LastRowIndex, Ubound and Count.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime.h"

namespace script {

// A function of the language, found by its name once: the check finds it, the run calls it.
struct BuiltinFunction;
// The function of the language named `name` (in any case); null when there is none.
const BuiltinFunction* builtinFunction(const std::string& name);
// The declaration of every built-in function, e.g. "Mid(text As String, start As Integer,
// Optional length As Integer) As String": the types of its parameters and its result, its
// Optional parameters and its ParamArray. A Variant parameter takes any value (see
// Runtime::convert); calls are checked against these.
std::vector<std::string> builtinDeclarations();
// The same of the functions of the language's modules, e.g. "String.Chr(codePoint As Integer) As
// String".
std::vector<std::string> moduleFunctionDeclarations();
// The same of the members of a String, e.g. "Left(count As Integer) As String".
std::vector<std::string> stringMemberDeclarations();
// A built-in function by name; throws at `at` when the arguments do not fit.
Operand callBuiltin(Runtime& rt, Position at, const std::string& name,
                    const std::vector<Operand>& args);
Operand callBuiltin(Runtime& rt, Position at, const BuiltinFunction& f,
                    const std::vector<Operand>& args);

// Whether `name` is a module of the language (Color, String, Integer, Double, System, Bitwise,
// ComparisonOptions), whose functions are called as Color.RGB(...), String.Chr(...).
bool isModule(const std::string& name);
// Color.RGB(r, g, b [, a]) and the rest of the Color module (colors.h), and the functions of
// the other modules, by their declarations.
Operand moduleFunction(Runtime& rt, Position at, const std::string& module, const std::string& name,
                       const std::vector<Operand>& args);

// self.name(args) on a String, an Integer, a Color, an exception or an array; nullopt when
// `self` is none of them. A method without a result gives a Nothing operand.
std::optional<Operand> valueMember(Runtime& rt, Position at, const Operand& self,
                                   const std::string& name, const std::vector<Operand>& args);

// The language's Val: the number the text starts with, 0 when none.
double numberIn(std::string_view text);

} // namespace script
