// What the language has built in: its global functions (Str, Val, Len, Left, Right, Mid,
// Uppercase, Lowercase, the mathematics, Min, Max, Ubound, Array, RGB), Color.RGB, and the
// members of its own values: a String's Length, Left, Right, Middle, Uppercase and Lowercase, a
// Color's Red, Green, Blue and Alpha, and an array's Add, AddRow, Append, AddAt, Insert,
// RemoveAt, Remove, RemoveAll, Pop, ResizeTo, IndexOf, LastIndex, LastRowIndex, Ubound and Count.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime.h"

namespace script {

bool isBuiltin(const std::string& name);
// A built-in function by name; throws at `at` when the arguments do not fit.
Operand callBuiltin(Runtime& rt, Position at, const std::string& name,
                    const std::vector<Operand>& args);

// Color.RGB(r, g, b [, a]): a function of the language's module Color.
Operand moduleFunction(Runtime& rt, Position at, const std::string& module, const std::string& name,
                       const std::vector<Operand>& args);

// self.name(args) on a String, a Color or an array; nullopt when `self` is none of them. A
// method without a result gives a Nothing operand.
std::optional<Operand> valueMember(Runtime& rt, Position at, const Operand& self,
                                   const std::string& name, const std::vector<Operand>& args);

// The language's Str of a Double: seven significant digits, 1.234568e+7.
std::string doubleText(double d);
// The language's Val: the number the text starts with, 0 when none.
double numberIn(std::string_view text);

} // namespace script
