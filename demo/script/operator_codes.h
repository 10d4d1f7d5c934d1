// The language's operators as codes: the parser reads each operator's spelling once, and
// everything after it (the check, the run, the built-ins that compare) works with the code.
#pragma once

#include <cstdint>
#include <string_view>

namespace script {

enum class Operator : uint8_t {
  Add,            // +
  Subtract,       // -, which alone before an operand negates it
  Multiply,       // *
  Divide,         // /
  IntegerDivide,  // '\'
  Modulo,         // Mod
  Power,          // ^
  And,            // And
  Or,             // Or
  Xor,            // Xor
  Equal,          // =
  NotEqual,       // <>
  Less,           // <
  Greater,        // >
  LessOrEqual,    // <=
  GreaterOrEqual, // >=
  Is,             // Is
  IsA,            // IsA
  Not,            // Not
  Pair,           // :
};

// As scripts write it and messages show it: "+", "Mod", "<=", ":".
std::string_view spelling(Operator op);
// The method of a class that the operator calls on its object, "Operator_Add" for +; empty for
// an operator that calls none of its own (the comparisons, which go through Operator_Compare,
// Is, IsA, Not and :).
std::string_view operatorMethod(Operator op);

// = <> < > <= >=: the comparisons of values.
inline bool isComparison(Operator op) {
  return op >= Operator::Equal && op <= Operator::GreaterOrEqual;
}

// And Or Xor: logical on Booleans, bitwise on integers.
inline bool isLogical(Operator op) {
  return op == Operator::And || op == Operator::Or || op == Operator::Xor;
}

} // namespace script
