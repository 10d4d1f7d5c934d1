#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "lexer.h"

namespace script {

namespace {

// The two a script uses most first: they are looked up on every operation.
constexpr NumberType kNumbers[] = {
    {"Integer", 64, true, false}, {"Double", 64, true, true},   {"Int8", 8, true, false},
    {"Int16", 16, true, false},   {"Int32", 32, true, false},   {"UInt8", 8, false, false},
    {"UInt16", 16, false, false}, {"UInt32", 32, false, false}, {"UInt64", 64, false, false},
    {"Single", 32, true, true},
};

struct Alias {
  std::string_view name;
  std::string_view type;
};
constexpr Alias kAliases[] = {{"Int64", "Integer"}, {"Byte", "UInt8"}};

const NumberType& named(std::string_view name) {
  return *numberType(name);
}

// The bits of an integer kept to those of `type`, sign-extended for a signed one.
XojoInteger wrapped(uint64_t bits, const NumberType& type) {
  if (type.bits < 64) {
    const uint64_t mask = (uint64_t(1) << type.bits) - 1;
    bits &= mask;
    if (type.isSigned && bits >> (type.bits - 1)) bits |= ~mask;
  }
  return static_cast<XojoInteger>(bits);
}

// A floating-point number cut towards zero into 64 bits: those of a UInt64 for one at or past
// 2^63 when `to` is a UInt64, else of an Int64, the nearest end for one beyond it.
uint64_t integerBits(double d, const NumberType& to) {
  if (std::isnan(d)) return 0;
  if (to.isUnsigned64() && d >= 0x1p63)
    return d >= 0x1p64 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(d);
  if (d <= -0x1p63) return static_cast<uint64_t>(std::numeric_limits<int64_t>::min());
  if (d >= 0x1p63) return static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  return static_cast<uint64_t>(static_cast<int64_t>(d));
}

// Every digit a number needs to be read back exactly: 0.6000000000000001, 5, 1e+20, -inf. A
// NaN is "nan" whatever its sign bit, which differs between processors.
template <class Float> std::string shortest(Float d) {
  if (std::isnan(d)) return "nan";
  char text[40];
  auto [end, ec] = std::to_chars(text, text + sizeof text, d);
  return std::string(text, end);
}

} // namespace

const NumberType* numberType(std::string_view type) {
  for (const NumberType& t : kNumbers)
    if (type == t.name) return &t;
  return nullptr;
}

std::string numberTypeNamed(std::string_view name) {
  for (const NumberType& t : kNumbers)
    if (sameName(name, t.name)) return std::string(t.name);
  for (const Alias& a : kAliases)
    if (sameName(name, a.name)) return std::string(a.type);
  return "";
}

double toDouble(const host::Value& v, const NumberType& type) {
  if (type.floating) return v.asDouble();
  if (type.isUnsigned64()) return static_cast<double>(static_cast<uint64_t>(v.asInteger()));
  return static_cast<double>(v.asInteger());
}

host::Value convertNumber(const host::Value& v, const NumberType& from, const NumberType& to) {
  if (to.floating) {
    const double d = toDouble(v, from);
    return host::Value(to.bits == 32 ? static_cast<double>(static_cast<float>(d)) : d);
  }
  const uint64_t bits =
      from.floating ? integerBits(v.asDouble(), to) : static_cast<uint64_t>(v.asInteger());
  return host::Value(wrapped(bits, to));
}

const NumberType& combinedType(const NumberType& a, const NumberType& b) {
  if (a.floating || b.floating) {
    const bool single = (a.floating && a.bits == 32 && (!b.floating || b.bits == 32)) ||
                        (b.floating && b.bits == 32 && !a.floating);
    return named(single ? "Single" : "Double");
  }
  if (a.bits != b.bits) return a.bits > b.bits ? a : b;
  return a.isSigned ? b : a;
}

const NumberType& quotientType(const NumberType& a, const NumberType& b) {
  const NumberType& t = combinedType(a, b);
  return t.floating ? t : named("Double");
}

bool compareIntegers(Operator op, XojoInteger x, const NumberType& tx, XojoInteger y,
                     const NumberType& ty) {
  // Only a UInt64 holds a value past an Int64's; below zero the other is less than any of it.
  int order;
  if (tx.isUnsigned64() || ty.isUnsigned64()) {
    if (!tx.isUnsigned64() && x < 0)
      order = -1;
    else if (!ty.isUnsigned64() && y < 0)
      order = 1;
    else
      order = static_cast<uint64_t>(x) < static_cast<uint64_t>(y)   ? -1
              : static_cast<uint64_t>(x) > static_cast<uint64_t>(y) ? 1
                                                                    : 0;
  } else {
    order = x < y ? -1 : x > y ? 1 : 0;
  }
  switch (op) {
  case Operator::Equal:
    return order == 0;
  case Operator::NotEqual:
    return order != 0;
  case Operator::Less:
    return order < 0;
  case Operator::Greater:
    return order > 0;
  case Operator::LessOrEqual:
    return order <= 0;
  default:
    return order >= 0;
  }
}

std::string numberText(const host::Value& v, const NumberType& type) {
  if (type.floating)
    return type.bits == 32 ? shortest(static_cast<float>(v.asDouble())) : shortest(v.asDouble());
  if (type.isUnsigned64()) return std::to_string(static_cast<uint64_t>(v.asInteger()));
  return std::to_string(v.asInteger());
}

std::string numberStr(const host::Value& v, const NumberType& type) {
  return type.floating ? doubleText(v.asDouble()) : numberText(v, type);
}

std::string doubleText(double d) {
  if (std::isnan(d)) return "NAN";
  if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.7g", d);
  // The exponent without leading zeros: 1.234568e+07 reads 1.234568e+7.
  std::string s = buffer;
  const size_t e = s.find('e');
  if (e != std::string::npos) {
    size_t digits = e + 2;
    while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
  }
  return s;
}

} // namespace script
