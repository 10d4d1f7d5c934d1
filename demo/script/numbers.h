// The language's numeric types: Integer (64 bits, also named Int64), the sized integers Int8,
// Int16, Int32, UInt8 (also named Byte), UInt16, UInt32 and UInt64, and the floating-point
// Double and Single. Every integer is held as a host Integer inside its type's range (a UInt64
// as its 64 bits), a Single as a host Double rounded to single precision; a value converted to a
// type wraps to its bits, as Xojo's do.
#pragma once

#include <string>
#include <string_view>

#include "host/value.h"
#include "operator_codes.h"

namespace script {

struct NumberType {
  std::string_view name;
  int bits;
  bool isSigned;
  bool floating;
  bool isUnsigned64() const { return !floating && !isSigned && bits == 64; }
};

// The number type of a type in its registered spelling ("Int8"); null for any other type.
const NumberType* numberType(std::string_view type);
// The registered spelling of the number type `name` names in any case, or by an alias ("int64"
// is "Integer", "Byte" is "UInt8"); "" when it names none.
std::string numberTypeNamed(std::string_view name);

// `v`, a number of type `from`, as a number of type `to`: an integer wraps to the bits of `to`, a
// floating-point number is cut towards zero first (a NaN to 0, beyond 64 bits to their end).
host::Value convertNumber(const host::Value& v, const NumberType& from, const NumberType& to);
double toDouble(const host::Value& v, const NumberType& type);

// The type of `a op b` for + - * \ Mod And Or Xor: with a floating-point side, Single when the
// other is a Single or an integer, else Double; of two integers the wider, of two as wide the
// unsigned one.
const NumberType& combinedType(const NumberType& a, const NumberType& b);
// The type of `a / b` and `a ^ b`: a Double, or a Single where combinedType is one.
const NumberType& quotientType(const NumberType& a, const NumberType& b);
// Whether two integers `x` of type `tx` and `y` of `ty` stand in `op` (= <> < > <= >=), by value.
bool compareIntegers(Operator op, XojoInteger x, const NumberType& tx, XojoInteger y,
                     const NumberType& ty);

// A number as Print shows it: every digit needed to read it back (a Single's as a Single's).
std::string numberText(const host::Value& v, const NumberType& type);
// A number as Str shows it: an integer whole, a floating-point number in seven digits.
std::string numberStr(const host::Value& v, const NumberType& type);
// The language's Str of a Double: seven significant digits, 1.234568e+7.
std::string doubleText(double d);

} // namespace script
