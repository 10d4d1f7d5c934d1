// The language's operators. Numbers use plain arithmetic and comparison, Strings concatenate
// and compare without regard to case, Booleans combine logically and Integers bitwise with And,
// Or, Xor and Not, Colors compare for equality; objects go through the methods their classes
// declare: + - * / \ Mod ^ And Or Xor through Operator_Add, Operator_Subtract,
// Operator_Multiply, Operator_Divide, Operator_IntegerDivide, Operator_Modulo, Operator_Power,
// Operator_And, Operator_Or and Operator_XOr (or the right operand's Operator_AddRight and
// siblings), unary - and Not through Operator_Negate and Operator_Not, comparisons through
// Operator_Compare, and + with a String through "Operator_Convert() as String".
#pragma once

#include <optional>
#include <string>

#include "operator_codes.h"
#include "runtime.h"

namespace script {

// `op` is one of + - * / \ Mod ^ And Or Xor = <> < > <= >= Is, or : which makes a Pair.
// Integer \ and Mod by zero raise DivisionByZeroException.
Operand binary(Runtime& rt, Position at, Operator op, const Operand& a, const Operand& b);
// An Integer, a Double, or the Boolean of their comparison, held without an Operand: the
// commonest values of arithmetic, which plainOperation computes as binary does but without
// looking a type up by name or calling anything.
struct PlainValue {
  enum class Kind { Integer, Double, Boolean } kind;
  XojoInteger integer = 0;
  double real = 0.0;
  bool truthValue = false;
  // An Integer or a Double operand, or literal; nullopt for any other.
  static std::optional<PlainValue> of(const Operand& o);
  static std::optional<PlainValue> of(const host::Value& literal);
  Operand operand() const;
};
// a op b for + - * / and the comparisons, and \ and Mod of Integers by any but 0, as binary
// gives it; nullopt for any other operator or a Boolean operand, which binary takes.
std::optional<PlainValue> plainOperation(Operator op, const PlainValue& a, const PlainValue& b);
// a IsA type, where `type` is a class in its registered spelling: whether `a` holds an object of
// that class or, for an exception, of a class that descends from it. Nil is no object.
Operand isA(Position at, const Operand& a, const std::string& type);
// `op` is - (Subtract, which negates) or Not.
Operand unary(Runtime& rt, Position at, Operator op, const Operand& a);
// The value of `a op b` when `a` alone decides it: False And b, True Or b. The right operand of
// such an And or Or is not evaluated.
std::optional<Operand> shortCircuit(Operator op, const Operand& a);

} // namespace script
