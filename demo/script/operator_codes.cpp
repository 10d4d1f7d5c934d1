/*
 * Maps each Operator to how it is spelled in source and, for the arithmetic and logical operators,
 * to the name of the method a class defines to overload it. The comparisons, Is, IsA, Not and Pair
 * have an empty method name. A lookup indexes the table directly by the operator's code.
 */
#include "operator_codes.h"

#include <iterator>

namespace script {

namespace {

struct OperatorEntry {
  Operator op;
  std::string_view spelling;
  std::string_view method;
};

// In the order of the enumeration, which operatorEntry checks once.
constexpr OperatorEntry kOperators[] = {
    {Operator::Add, "+", "Operator_Add"},
    {Operator::Subtract, "-", "Operator_Subtract"},
    {Operator::Multiply, "*", "Operator_Multiply"},
    {Operator::Divide, "/", "Operator_Divide"},
    {Operator::IntegerDivide, "\\", "Operator_IntegerDivide"},
    {Operator::Modulo, "Mod", "Operator_Modulo"},
    {Operator::Power, "^", "Operator_Power"},
    {Operator::And, "And", "Operator_And"},
    {Operator::Or, "Or", "Operator_Or"},
    {Operator::Xor, "Xor", "Operator_XOr"},
    {Operator::Equal, "=", ""},
    {Operator::NotEqual, "<>", ""},
    {Operator::Less, "<", ""},
    {Operator::Greater, ">", ""},
    {Operator::LessOrEqual, "<=", ""},
    {Operator::GreaterOrEqual, ">=", ""},
    {Operator::Is, "Is", ""},
    {Operator::IsA, "IsA", ""},
    {Operator::Not, "Not", ""},
    {Operator::Pair, ":", ""},
};

constexpr bool inOrder() {
  for (size_t i = 0; i < std::size(kOperators); ++i)
    if (static_cast<size_t>(kOperators[i].op) != i) return false;
  return true;
}
// The check runs at compile time, so a reordered or missing entry fails the build.
static_assert(inOrder(), "kOperators lists the operators in the order of their codes");

const OperatorEntry& operatorEntry(Operator op) {
  // Indexing directly by the code is correct only because inOrder holds.
  return kOperators[static_cast<size_t>(op)];
}

} // namespace

std::string_view spelling(Operator op) {
  return operatorEntry(op).spelling;
}

std::string_view operatorMethod(Operator op) {
  // This returns "" for an operator without an overload method, such as "=".
  return operatorEntry(op).method;
}

} // namespace script
