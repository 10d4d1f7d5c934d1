/*
 * Evaluates the language's binary and unary operators on runtime operands. binary tries a fast
 * lane first: plainBinary hands exact Integers and Doubles to plainOperation and rebuilds an
 * Operand. After that it makes Pairs, unwraps Variants and tries the fast lane again, then tries
 * dates. Last come comparisons, logical and arithmetic operators on built-in values, String
 * joining, and finally the operand classes' Operator_ methods through the Runtime. Integer results
 * are computed on raw 64-bit bits and passed back through integer(), so overflow wraps instead of
 * raising. unary, isA and shortCircuit unwrap Variants before looking at the value.
 */
#include "operators.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "classes.h"
#include "dates.h"
#include "dictionary.h"
#include "exceptions.h"
#include "text.h"

namespace script {

namespace {

// Error messages use this, so an operand with an empty type name shows as Nil.
std::string shown(const std::string& type) {
  return type.empty() ? "Nil" : type;
}

// An object, or Nil: what Is and the reference comparison take.
bool isReference(const Operand& o) {
  // Decided by exclusion: an operand is a reference when its type is not scalar and it is not an
  // array.
  return !isScalarType(o.type) && !o.isArray();
}

// What Is compares: the object, or the exception the runner keeps; null for Nil.
const void* identity(const Operand& o) {
  // The first holder that is set gives the address that is compared. Two operands sharing one
  // exception, dictionary or instance are therefore the same for Is; otherwise the host value's
  // object pointer is used.
  if (o.exception) return o.exception.get();
  if (o.dictionary) return o.dictionary.get();
  if (o.instance) return o.instance.get();
  return o.value.object();
}

// Precondition: `o` has a number type. The pointer from number() is dereferenced without a check,
// so callers test isNumber or isInteger first.
const NumberType& numberOf(const Operand& o) {
  return *o.type.number();
}

double number(const Operand& o) {
  return toDouble(o.value, numberOf(o));
}

// False both for a non-number (number() is null) and for a floating type.
bool isInteger(const Operand& o) {
  const NumberType* n = o.type.number();
  return n && !n->floating;
}

// `o` as a number of type `t`: its bits, for an integer type.
uint64_t bitsAs(const Operand& o, const NumberType& t) {
  // The value is first converted into `t` with convertNumber, so both sides of an integer
  // operation are read in the same type before their bits are taken.
  return static_cast<uint64_t>(convertNumber(o.value, numberOf(o), t).asInteger());
}

// The integer of type `t` that `bits` make, wrapped to its size.
Operand integer(uint64_t bits, const NumberType& t) {
  // The bits are reinterpreted as a 64-bit Integer, and the conversion from Integer to `t` then
  // fits them to t's size.
  const host::Value whole(static_cast<XojoInteger>(bits));
  return {convertNumber(whole, *numberType("Integer"), t), TypeId::of(t)};
}

// Integer arithmetic wraps around, as the language's integers do, in the type both sides are
// converted to (numbers.h); / and ^ always give a floating-point number.
Operand arithmetic(Position at, Operator op, const Operand& a, const Operand& b) {
  const NumberType &ta = numberOf(a), &tb = numberOf(b);
  const bool integers = !ta.floating && !tb.floating;
  // Integer division always takes this branch; Mod takes it only when both sides are integers, and
  // a floating Mod uses fmod further down.
  if (op == Operator::IntegerDivide || (op == Operator::Modulo && integers)) {
    // A floating-point side of \ becomes an Integer first, as an assignment would make it.
    const NumberType& t = integers ? combinedType(ta, tb) : *numberType("Integer");
    const uint64_t x = bitsAs(a, t), y = bitsAs(b, t);
    // The zero test runs on the converted bits, so a divisor that becomes 0 only through
    // conversion also raises.
    if (y == 0)
      throw raised(at, "DivisionByZeroException",
                   "operator " + std::string(spelling(op)) + " by zero");
    const bool mod = op == Operator::Modulo;
    // Unsigned types divide and take remainders on the raw bits directly.
    if (!t.isSigned) return integer(mod ? x % y : x / y, t);
    const auto sx = static_cast<int64_t>(x), sy = static_cast<int64_t>(y);
    // The one quotient that does not fit wraps around; its remainder is 0.
    if (sy == -1) return integer(mod ? 0 : 0 - x, t);
    return integer(static_cast<uint64_t>(mod ? sx % sy : sx / sy), t);
  }
  // Unsigned 64-bit addition, subtraction and multiplication wrap, and integer() then fits the
  // result to the combined type.
  if (integers && (op == Operator::Add || op == Operator::Subtract || op == Operator::Multiply)) {
    const NumberType& t = combinedType(ta, tb);
    const uint64_t x = bitsAs(a, t), y = bitsAs(b, t);
    return integer(op == Operator::Add ? x + y : op == Operator::Subtract ? x - y : x * y, t);
  }
  // / and ^ take quotientType, and the other operators take the combined type. The double result
  // is converted from Double into that type at the end.
  const NumberType& t =
      op == Operator::Divide || op == Operator::Power ? quotientType(ta, tb) : combinedType(ta, tb);
  const double x = number(a), y = number(b);
  double r;
  if (op == Operator::Add)
    r = x + y;
  else if (op == Operator::Subtract)
    r = x - y;
  else if (op == Operator::Multiply)
    r = x * y;
  else if (op == Operator::Divide)
    r = x / y;
  else if (op == Operator::Modulo)
    r = std::fmod(x, y);
  else
    r = std::pow(x, y);
  return {convertNumber(host::Value(r), *numberType("Double"), t), TypeId::of(t)};
}

// `op` is one of the comparisons.
template <class T> bool holds(Operator op, const T& x, const T& y) {
  switch (op) {
  case Operator::Equal:
    return x == y;
  case Operator::NotEqual:
    return x != y;
  case Operator::Less:
    return x < y;
  case Operator::Greater:
    return x > y;
  case Operator::LessOrEqual:
    return x <= y;
  default:
    return x >= y;
  }
}

Operand truth(bool b) {
  return {host::Value(b), TypeId::Boolean};
}

// Structures are refused before anything else, so not even an Operator_Compare of a Structure is
// looked up.
Operand compare(Runtime& rt, Position at, Operator op, const Operand& a, const Operand& b) {
  if (rt.isStructure(a.type) || rt.isStructure(b.type))
    throw ScriptError(at, "a Structure is compared field by field, not with " +
                              std::string(spelling(op)));
  // Is is decided on identity alone and never calls Operator_Compare.
  if (op == Operator::Is) {
    if (!isReference(a) || !isReference(b))
      throw ScriptError(at, "Is compares objects, not " + shown(a.type) + " and " + shown(b.type));
    return truth(identity(a) == identity(b));
  }
  if (a.isNumber() && b.isNumber()) {
    // Two integers go through compareIntegers with both of their types and are not rounded through
    // double, which cannot hold every 64-bit value.
    if (isInteger(a) && isInteger(b))
      return truth(
          compareIntegers(op, a.value.asInteger(), numberOf(a), b.value.asInteger(), numberOf(b)));
    return truth(holds(op, number(a), number(b)));
  }
  if (a.isString() && b.isString())
    return truth(holds(op, compareIgnoringCase(a.value.asString(), b.value.asString()), 0));
  const bool equality = op == Operator::Equal || op == Operator::NotEqual;
  // Booleans and Colors have only = and <>. An ordering of them falls through to the
  // Operator_Compare lookup and then to an error.
  if (a.isBoolean() && b.isBoolean() && equality)
    return truth(holds(op, a.value.asBoolean(), b.value.asBoolean()));
  if (a.isColor() && b.isColor() && equality)
    return truth(holds(op, a.value.asColor(), b.value.asColor()));

  // Operator_Compare answers below zero, zero or above zero; on the right operand the answer
  // is read the other way round.
  std::string why;
  // A result that is not a number raises; a number of any type is read as a double.
  auto order = [&](const Operand& r) {
    if (!r.isNumber()) throw ScriptError(at, "Operator_Compare gave " + shown(r.type));
    return number(r);
  };
  // `why` keeps the reason the left operand has no usable Operator_Compare, for the error at the
  // end.
  if (rt.hasMethod(a, "Operator_Compare", {b}, &why))
    return truth(holds(op, order(rt.callMethod(at, a, "Operator_Compare", {b})), 0.0));
  // Example: in a < b where only b has the method, b.Operator_Compare(a) returning 5 means b is
  // above a, and holds(Less, 0, 5) gives True.
  if (rt.hasMethod(b, "Operator_Compare", {a}))
    return truth(holds(op, 0.0, order(rt.callMethod(at, b, "Operator_Compare", {a}))));
  // Without Operator_Compare, = and <> compare references.
  if (equality && isReference(a) && isReference(b))
    return truth(holds(op, identity(a), identity(b)));
  // A class instance without a matching method reports the lookup's own reason.
  if (rt.classOf(a)) throw ScriptError(at, why);
  throw ScriptError(at, "operator " + std::string(spelling(op)) + " cannot compare " +
                            shown(a.type) + " and " + shown(b.type));
}

} // namespace

// Only the exact Integer and Double types qualify; other number types take the full path through
// binary.
std::optional<PlainValue> PlainValue::of(const Operand& o) {
  if (o.type == TypeId::Integer) return PlainValue{Kind::Integer, o.value.asInteger()};
  if (o.type == TypeId::Double) return PlainValue{Kind::Double, 0, o.value.asDouble()};
  return std::nullopt;
}

// The same test for a parsed literal, made on the host value's kind.
std::optional<PlainValue> PlainValue::of(const host::Value& literal) {
  if (literal.kind() == host::Value::Kind::Integer)
    return PlainValue{Kind::Integer, literal.asInteger()};
  if (literal.kind() == host::Value::Kind::Double)
    return PlainValue{Kind::Double, 0, literal.asDouble()};
  return std::nullopt;
}

Operand PlainValue::operand() const {
  switch (kind) {
  case Kind::Integer:
    return {host::Value(integer), TypeId::Integer};
  case Kind::Double:
    return {host::Value(real), TypeId::Double};
  case Kind::Boolean:
    break;
  }
  // Boolean leaves the switch and is built from truthValue.
  return truth(truthValue);
}

std::optional<PlainValue> plainOperation(Operator op, const PlainValue& a, const PlainValue& b) {
  using Kind = PlainValue::Kind;
  // Boolean operands are refused, so And, Or and = on Booleans go through binary.
  if (a.kind == Kind::Boolean || b.kind == Kind::Boolean) return std::nullopt;
  const bool comparison = isComparison(op);
  const auto boolean = [](bool b) { return PlainValue{Kind::Boolean, 0, 0.0, b}; };
  if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
    // Integers wrap around, as the language's do.
    const auto x = static_cast<uint64_t>(a.integer), y = static_cast<uint64_t>(b.integer);
    const auto whole = [](uint64_t bits) {
      return PlainValue{Kind::Integer, static_cast<XojoInteger>(bits)};
    };
    if (op == Operator::Add) return whole(x + y);
    if (op == Operator::Subtract) return whole(x - y);
    if (op == Operator::Multiply) return whole(x * y);
    // Comparisons of two Integers use the signed values, not the wrapped bits.
    if (comparison) return boolean(holds(op, a.integer, b.integer));
    // \ and Mod by 0 raise, as binary does; the one quotient that does not fit wraps around.
    const bool quotient = op == Operator::IntegerDivide, remainder = op == Operator::Modulo;
    // A divisor of 0 skips this branch and then returns nullopt below, so binary does the division
    // and raises DivisionByZeroException.
    if ((quotient || remainder) && b.integer != 0) {
      if (b.integer == -1) return whole(remainder ? 0 : 0 - x);
      return whole(
          static_cast<uint64_t>(remainder ? a.integer % b.integer : a.integer / b.integer));
    }
    // Integer / falls through to the Double lane below. ^, And, Or, Xor and the rest return
    // nullopt.
    if (op != Operator::Divide) return std::nullopt; // which gives a Double, as below
  }
  const auto real = [](const PlainValue& v) {
    return v.kind == Kind::Integer ? static_cast<double>(v.integer) : v.real;
  };
  const double x = real(a), y = real(b);
  const auto result = [](double r) { return PlainValue{Kind::Double, 0, r}; };
  if (op == Operator::Add) return result(x + y);
  if (op == Operator::Subtract) return result(x - y);
  if (op == Operator::Multiply) return result(x * y);
  if (op == Operator::Divide) return result(x / y);
  if (!comparison) return std::nullopt;
  return boolean(holds(op, x, y));
}

namespace {

// a op b where both are Integers or Doubles and plainOperation computes it; nullopt otherwise.
// A PlainValue rather than an Operand, which binary then makes in the place it returns.
std::optional<PlainValue> plainBinary(Operator op, const Operand& a, const Operand& b) {
  if (const std::optional<PlainValue> x = PlainValue::of(a))
    if (const std::optional<PlainValue> y = PlainValue::of(b)) return plainOperation(op, *x, *y);
  return std::nullopt;
}

} // namespace

// The order of the steps matters. The plain lane comes first, then Pair, then unwrapping and the
// plain lane again. Dates follow, then the comparisons, then logical and arithmetic operators on
// built-in values, String joining, and last the operator methods and the errors.
Operand binary(Runtime& rt, Position at, Operator op, const Operand& variantA,
               const Operand& variantB) {
  // Integers and Doubles, the commonest, in the plain numbers' lane before anything else.
  if (const std::optional<PlainValue> plain = plainBinary(op, variantA, variantB))
    return plain->operand();
  // Pair is built before Variants are unwrapped, so a Pair keeps its operands as written.
  if (op == Operator::Pair) return newPair(rt, at, variantA, variantB);
  Operand heldA, heldB;
  const Operand& a = variantA.held(heldA);
  const Operand& b = variantB.held(heldB);
  // What Variants hold takes the same lane.
  if (&a != &variantA || &b != &variantB)
    if (const std::optional<PlainValue> plain = plainBinary(op, a, b)) return plain->operand();
  if (std::optional<Operand> date = dateOperation(at, op, a, b)) return *date;
  const std::string_view method = operatorMethod(op);
  // The comparisons and Is have no method of their own and are decided by compare.
  if (method.empty()) return compare(rt, at, op, a, b);

  // And, Or and Xor on operands that are neither both Boolean nor both integers fall through to
  // the method lookup.
  if (isLogical(op)) {
    if (a.isBoolean() && b.isBoolean()) {
      const bool x = a.value.asBoolean(), y = b.value.asBoolean();
      // Both sides have already been evaluated here; skipping the right operand is shortCircuit's
      // job, before the right side runs.
      return truth(op == Operator::And ? x && y : op == Operator::Or ? x || y : x != y);
    }
    if (isInteger(a) && isInteger(b)) {
      const NumberType& t = combinedType(numberOf(a), numberOf(b));
      const uint64_t x = bitsAs(a, t), y = bitsAs(b, t);
      return integer(op == Operator::And ? x & y : op == Operator::Or ? x | y : x ^ y, t);
    }
  } else if (a.isNumber() && b.isNumber()) {
    return arithmetic(at, op, a, b);
  }
  if (op == Operator::Add && a.isString() && b.isString()) {
    // The joined length is checked before the new string is built.
    rt.checkStringSize(at, a.value.asString().size() + b.value.asString().size());
    return Operand::of(host::Value(a.value.asString() + b.value.asString()));
  }

  const std::string name(method);
  std::string why;
  // The left operand's method is tried first, then the right operand's ...Right method with the
  // operands the other way round. In 2 * v, that is v.Operator_MultiplyRight(2).
  if (rt.hasMethod(a, name, {b}, &why)) return rt.callMethod(at, a, name, {b});
  if (rt.hasMethod(b, name + "Right", {a})) return rt.callMethod(at, b, name + "Right", {a});
  // "p = " + p: the object converts to a String.
  if (op == Operator::Add && (a.isString() || b.isString())) {
    const Operand& other = a.isString() ? b : a;
    if (rt.convertsToString(other)) {
      // Both sides go through convert, including the one that is already a String.
      const std::string left = rt.convert(at, a, TypeId::String).value.asString();
      const std::string right = rt.convert(at, b, TypeId::String).value.asString();
      rt.checkStringSize(at, left.size() + right.size());
      return Operand::of(host::Value(left + right));
    }
    if (const host::ClassInfo* c = rt.classOf(other))
      throw ScriptError(at, c->name + " has no Operator_Convert() as String to join it to a "
                                      "String");
  }
  if (rt.classOf(a)) throw ScriptError(at, why);
  if (rt.classOf(b)) {
    // The right-hand lookup runs again only to fill `why` with its reason.
    rt.hasMethod(b, name + "Right", {a}, &why);
    throw ScriptError(at, why);
  }
  throw ScriptError(at, "operator " + std::string(spelling(op)) + " cannot combine " +
                            shown(a.type) + " and " + shown(b.type));
}

Operand isA(Position at, const Operand& variant, const std::string& type) {
  // Variants are unwrapped first, and IsA Object is True for any reference that is not Nil.
  const Operand a = variant.unwrapped();
  if (!isReference(a)) throw ScriptError(at, "IsA takes an object, not " + a.type);
  if (type == "Object") return truth(!a.isNil());
  if (a.exception) return truth(exceptionIsA(*a.exception, type));
  if (a.dictionary) return truth(type == a.dictionary->className());
  // A date instance matches only its own type name, compared with sameName, without inheritance.
  if (a.instance && a.instance->date) return truth(sameName(a.type, type));
  if (a.instance) return truth(a.instance->cls && a.instance->cls->descendsFrom(type));
  // A host object matches only its exact type name.
  return truth(a.value.isObject() && a.value.typeName() == type);
}

Operand unary(Runtime& rt, Position at, Operator op, const Operand& variant) {
  Operand held;
  const Operand& a = variant.held(held);
  const bool negate = op == Operator::Subtract;
  if (isInteger(a)) {
    const auto x = static_cast<uint64_t>(a.value.asInteger());
    // Negation is 0 - x on the bits, and Not is the bitwise complement; both are fitted back to
    // the operand's type. Not 5 gives -6 in a signed type.
    return integer(negate ? 0 - x : ~x, numberOf(a));
  }
  // A floating number negates as a double and keeps its own type.
  if (negate && a.isNumber()) return {host::Value(-a.value.asDouble()), a.type};
  if (!negate && a.isBoolean()) return truth(!a.value.asBoolean());
  const std::string method = negate ? "Operator_Negate" : "Operator_Not";
  std::string why;
  if (rt.hasMethod(a, method, {}, &why)) return rt.callMethod(at, a, method, {});
  if (rt.classOf(a)) throw ScriptError(at, why);
  throw ScriptError(at, negate ? "operator - cannot negate " + shown(a.type)
                               : "operator Not cannot take " + shown(a.type));
}

std::optional<Operand> shortCircuit(Operator op, const Operand& variant) {
  Operand held;
  const Operand& a = variant.held(held);
  // nullopt means the right operand must be evaluated and binary called. A non-Boolean left side,
  // such as an integer for a bitwise And, never short-circuits.
  if (!a.isBoolean()) return std::nullopt;
  if (op == Operator::And && !a.value.asBoolean()) return truth(false);
  if (op == Operator::Or && a.value.asBoolean()) return truth(true);
  return std::nullopt;
}

} // namespace script
