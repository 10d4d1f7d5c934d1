/*
 * Implements the script language's built-in functions, its module functions such as
 * String.FromArray or Bitwise.ShiftLeft, and the members that Strings, arrays, Variants, numbers,
 * Booleans and Colors answer to. Most functions sit in tables that pair a declaration string with
 * a function pointer. arityOf reads each declaration's parameter list so that checkCount can
 * refuse a wrong number of arguments before a call runs. builtinFunction gathers the mathematics
 * functions, target constants and kBuiltins into one case-folded map, built once, and callBuiltin
 * dispatches through it. valueMember picks a member by the kind of value, unwrapping a Variant
 * first, and results that could grow large are measured against rt's limits before they are built.
 */
#include "builtins.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "colors.h"
#include "dates.h"
#include "dictionary.h"
#include "exceptions.h"
#include "format.h"
#include "lexer.h"
#include "messages.h"
#include "names.h"
#include "operators.h"
#include "targets.h"
#include "text.h"

namespace script {

namespace {

using Args = std::vector<Operand>;

// Every built-in reads its arguments through real, whole and text, so an argument of another type
// is converted by rt.convert at the call's position, and any error it reports points at the call.
double real(Runtime& rt, Position at, const Operand& o) {
  return rt.convert(at, o, TypeId::Double).value.asDouble();
}
XojoInteger whole(Runtime& rt, Position at, const Operand& o) {
  return rt.convert(at, o, TypeId::Integer).value.asInteger();
}
std::string text(Runtime& rt, Position at, const Operand& o) {
  return rt.convert(at, o, TypeId::String).value.asString();
}
Operand of(host::Value v) {
  return Operand::of(std::move(v));
}

// Str and CStr go through here. A number is written by its own number type through numberStr, so
// an Integer and a Double are written as their types require; Booleans become "True" or "False",
// and Colors use colorText. Anything else is converted to String.
std::string strOf(Runtime& rt, Position at, const Operand& o) {
  if (const NumberType* n = o.type.number()) return numberStr(o.value, *n);
  if (o.isBoolean()) return o.value.asBoolean() ? "True" : "False";
  if (o.isColor()) return colorText(o.value.asColor());
  return text(rt, at, o);
}

// A number by format specifiers (format.h); an empty format writes it as Str does.
std::string format(Runtime& rt, Position at, double value, const std::string& specifiers) {
  // The text is built in full before its size is checked, so checkStringSize refuses a result that
  // is too long only after it has been made.
  std::string text = specifiers.empty() ? doubleText(value) : formatted(value, specifiers);
  rt.checkStringSize(at, text.size());
  return text;
}

// `s` without the thousands separators of the whole part of the number it starts with.
std::string withoutSeparators(std::string_view s) {
  // Example: " -1,234.5" keeps " -", then "1", drops the comma that has digits on both sides,
  // keeps "234", stops at '.', and appends ".5", giving " -1234.5". In "1,,2" the first comma has
  // no digit after it, so scanning stops and the text is left as it was.
  std::string kept;
  size_t i = 0;
  // Every leading blank, tab and sign is kept as written, in any number and mix.
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '+' || s[i] == '-'))
    kept += s[i++];
  const auto digit = [&](size_t j) { return j < s.size() && s[j] >= '0' && s[j] <= '9'; };
  // At i == 0, i - 1 wraps around, but digit() tests j < s.size() first, so a leading comma is
  // never taken for a separator.
  for (; i < s.size() && (digit(i) || (s[i] == ',' && digit(i - 1) && digit(i + 1))); ++i)
    if (s[i] != ',') kept += s[i];
  return kept.append(s.substr(i));
}

// Integer.FromString and Double.FromString: text that is a number and nothing else.
double fromString(Position at, const std::string& s, const char* type) {
  // Text that wholeNumber refuses raises InvalidArgumentException quoting the text and naming the
  // wanted type, for example "\"abc\" is not an Integer".
  if (const std::optional<double> d = wholeNumber(s)) return *d;
  throw raised(at, "InvalidArgumentException", "\"" + s + "\" is not " + type);
}

// The type of Array(a, b, ...): the elements' common type.
std::string arrayType(Position at, const Args& a) {
  // a[0] exists because Array's declaration requires one argument and callBuiltin checks the count
  // first. The type starts as the first value's and is narrowed pair by pair through commonType.
  std::string type = a[0].type;
  for (const Operand& o : a) {
    if (o.isArray()) throw ScriptError(at, "Array takes values, not arrays");
    const std::optional<std::string> common = commonType(type, o.type);
    if (!common)
      throw ScriptError(at, "Array takes values of one type, not " + type + " and " + o.type);
    type = *common;
  }
  // Only when every value is Nil does the fold leave an empty type.
  if (type.empty()) throw ScriptError(at, "Array of Nil alone has no type");
  return type;
}

Operand arrayOf(Runtime& rt, Position at, const Args& a) {
  const std::string type = arrayType(at, a);
  Operand made = rt.newArray(at, type, 0);
  // Each value is converted to the common type by rt.element before it is stored.
  for (const Operand& o : a) made.array->items.push_back(rt.element(at, o, type));
  return made;
}

Operand stringArray(Runtime& rt, Position at, const std::vector<std::string>& items) {
  // The size is checked before the array exists, so a refused array is never allocated.
  rt.checkArraySize(at, items.size());
  Operand made = rt.newArray(at, "String", 0);
  for (const std::string& item : items) made.array->items.emplace_back(host::Value(item));
  return made;
}

// Join(a, delimiter) and String.FromArray(a, delimiter): the Strings of `a` with the delimiter
// between them.
Operand joined(Runtime& rt, Position at, const Args& a) {
  // The array's type must be exactly "String()", so the items below can be read with asString
  // without any conversion.
  if (!a[0].isArray() || a[0].type != "String()")
    throw ScriptError(at, "Join takes an array of Strings, not " +
                              (a[0].type.empty() ? "Nil" : a[0].type.str()));
  const std::string delimiter = a.size() > 1 ? text(rt, at, a[1]) : " ";
  std::string result;
  for (size_t i = 0; i < a[0].array->items.size(); ++i) {
    if (i) result += delimiter;
    result += a[0].array->items[i].value.asString();
    // The size is checked after every append, so an oversized join is refused once it passes the
    // limit rather than after every item has been joined.
    rt.checkStringSize(at, result.size());
  }
  return of(result);
}

// CountFields(s, delimiter): how many parts fields() gives.
XojoInteger fieldCount(std::string_view s, std::string_view delimiter) {
  // Example: "a,b,c" with "," has 2 occurrences, giving 3 fields. With an empty delimiter the
  // count is the occurrences alone, with no extra field added.
  return static_cast<XojoInteger>(occurrences(s, delimiter) + (delimiter.empty() ? 0 : 1));
}

// Split(s, delimiter): its array is checked against the resources before it is made.
Operand split(Runtime& rt, Position at, const std::string& s, const std::string& delimiter) {
  // An empty String always gives an empty array, whatever the delimiter.
  if (s.empty()) return stringArray(rt, at, {});
  // The field count is checked before fields() builds its vector, so a refused Split never holds
  // all of its parts in memory.
  rt.checkArraySize(at, static_cast<size_t>(fieldCount(s, delimiter)));
  return stringArray(rt, at, fields(s, delimiter));
}

// Replace and ReplaceAll; a String too long for the resources is refused before it is made.
Operand replacing(Runtime& rt, Position at, const std::string& s, const std::string& target,
                  const std::string& replacement, bool all) {
  // Replace changes at most one occurrence, so its count is capped at 1.
  const size_t count = all ? occurrences(s, target) : std::min<size_t>(occurrences(s, target), 1);
  // Only a growing replacement can exceed the limit. Example: a 10-byte s with 3 occurrences of
  // "a" replaced by "xyz" is checked at 10 + 3 * 2 = 16 bytes. An empty target skips the check.
  if (!target.empty() && replacement.size() > target.size())
    rt.checkStringSize(at, s.size() + count * (replacement.size() - target.size()));
  return of(replaced(s, target, replacement, all));
}

// Rnd, Shuffle, Ticks and Microseconds.
std::mt19937_64& randomEngine() {
  // One engine per thread, seeded from random_device on its first use in that thread; Rnd and
  // array Shuffle share it.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
double randomFraction() {
  // A fraction in [0, 1): the uniform distribution never returns 1.
  return std::uniform_real_distribution<double>(0.0, 1.0)(randomEngine());
}
// Taken when this file's statics are initialized, so Ticks and Microseconds count from then.
const auto kStarted = std::chrono::steady_clock::now();
double microsecondsRunning() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - kStarted)
      .count();
}

#if defined(_WIN32)
constexpr const char* kEndOfLine = "\r\n";
#else
constexpr const char* kEndOfLine = "\n";
#endif

// The error names the function and the argument's type, with "Nil" for an empty type.
const Array& arrayArgument(Position at, const Operand& o, const char* function) {
  if (!o.isArray())
    throw ScriptError(at, std::string(function) + " takes an array, not " +
                              (o.type.empty() ? "Nil" : o.type.str()));
  return *o.array;
}

// The dimension (from 1) that Ubound(a, d) and a.LastIndex(d) ask for; the first when none is.
size_t dimension(Runtime& rt, Position at, const Array& array, const Operand* asked) {
  // Dimensions count from 1. Example: for a two-dimensional array, asking for 3 raises
  // OutOfBoundsException with "dimension 3 is outside 1 to 2".
  if (!asked) return 1;
  const XojoInteger d = whole(rt, at, *asked);
  if (d < 1 || d > static_cast<XojoInteger>(array.dimensions()))
    throw raised(at, "OutOfBoundsException",
                 "dimension " + std::to_string(d) + " is outside 1 to " +
                     std::to_string(array.dimensions()));
  return static_cast<size_t>(d);
}

// A built-in function: its declaration, as the language's documentation writes it (what its
// calls are checked against, here and by whoever types them), and what it does.
struct Builtin {
  const char* declaration;
  Operand (*call)(Runtime&, Position, const Args&);
};

using Math = double (*)(double);
// Each one takes a single Double, and builtinFunction registers them with an arity of exactly one
// argument.
struct MathFunction {
  const char* name;
  Math f;
};
// builtinFunction adds these before kBuiltins and keeps the first entry for each name, so a name
// here wins over the same name in kBuiltins.
constexpr MathFunction kMath[] = {
    {"Abs", [](double x) { return std::fabs(x); }},
    {"Sqrt", [](double x) { return std::sqrt(x); }},
    {"Sin", [](double x) { return std::sin(x); }},
    {"Cos", [](double x) { return std::cos(x); }},
    {"Tan", [](double x) { return std::tan(x); }},
    {"ATan", [](double x) { return std::atan(x); }},
    {"Exp", [](double x) { return std::exp(x); }},
    {"Log", [](double x) { return std::log(x); }},
    {"Floor", [](double x) { return std::floor(x); }},
    {"Ceiling", [](double x) { return std::ceil(x); }},
    {"Round", [](double x) { return std::round(x); }}, // halves away from zero
};

// The `most` of a declaration with a ParamArray; since a.size() <= kAny always holds, such a
// declaration has no upper limit.
constexpr size_t kAny = std::numeric_limits<size_t>::max();

// Each lambda may index every required argument, because callBuiltin has checked the count; an
// Optional argument is detected by a.size().
const Builtin kBuiltins[] = {
    {"Str(value As Variant, Optional format As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       // With a format the value is converted to Double; without one, strOf keeps the value's own
       // type.
       return of(a.size() > 1 ? format(rt, at, real(rt, at, a[0]), text(rt, at, a[1]))
                              : strOf(rt, at, a[0]));
     }},
    {"Format(value As Double, format As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(format(rt, at, real(rt, at, a[0]), text(rt, at, a[1])));
     }},
    {"CStr(value As Variant) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(strOf(rt, at, a[0])); }},
    // As Val, with thousands separators: CDbl("1,234.5") is 1234.5.
    {"CDbl(text As String) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       // Only the separators in the leading whole part are removed before the text is parsed as
       // Val parses it.
       return of(numberIn(withoutSeparators(text(rt, at, a[0]))));
     }},
    {"Val(text As String) As Double",
     [](Runtime& rt, Position at, const Args& a) { return of(numberIn(text(rt, at, a[0]))); }},
    {"Len(text As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) { return of(characters(text(rt, at, a[0]))); }},
    {"Left(text As String, count As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(slice(text(rt, at, a[0]), 0, whole(rt, at, a[1])));
     }},
    {"Right(text As String, count As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(right(text(rt, at, a[0]), whole(rt, at, a[1])));
     }},
    {"Mid(text As String, start As Integer, Optional length As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) {
       // Mid counts from 1; a start of 0 or less is taken as 1.
       const std::string s = text(rt, at, a[0]);
       const XojoInteger start = std::max<XojoInteger>(whole(rt, at, a[1]), 1);
       // With no length the count is every character of s, which always reaches the end. Example:
       // Mid("Hello", 2, 3) calls slice(s, 1, 3).
       const XojoInteger count = a.size() > 2 ? whole(rt, at, a[2]) : characters(s);
       return of(slice(s, start - 1, count));
     }},
    {"Uppercase(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(uppercase(text(rt, at, a[0]))); }},
    {"Titlecase(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(titlecase(text(rt, at, a[0]))); }},
    // StrComp(a, b, mode): -1, 0 or 1 as a sorts before, with or after b; mode 0 compares the
    // bytes, any other mode ignores case as = does.
    {"StrComp(a As String, b As String, mode As Integer) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       const std::string x = text(rt, at, a[0]), y = text(rt, at, a[1]);
       const int order = whole(rt, at, a[2]) == 0 ? x.compare(y) : compareIgnoringCase(x, y);
       // compare and compareIgnoringCase may return any negative or positive int, so the sign is
       // reduced to -1, 0 or 1.
       return of(static_cast<XojoInteger>(order < 0 ? -1 : order > 0 ? 1 : 0));
     }},
    {"Lowercase(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(lowercase(text(rt, at, a[0]))); }},
    {"ATan2(y As Double, x As Double) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       return of(std::atan2(real(rt, at, a[0]), real(rt, at, a[1])));
     }},
    {"Pow(base As Double, exponent As Double) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       return of(std::pow(real(rt, at, a[0]), real(rt, at, a[1])));
     }},
    {"Min(a As Double, b As Double, ParamArray more As Double) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       // The loop visits every argument, the first included. std::min keeps m unless an argument
       // is smaller, so a NaN first argument gives NaN, while a later NaN is passed over.
       double m = real(rt, at, a[0]);
       for (const Operand& o : a) m = std::min(m, real(rt, at, o));
       return of(m);
     }},
    {"Max(a As Double, b As Double, ParamArray more As Double) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       // std::max treats NaN as std::min does above: a NaN first argument gives NaN, and a later
       // NaN is passed over.
       double m = real(rt, at, a[0]);
       for (const Operand& o : a) m = std::max(m, real(rt, at, o));
       return of(m);
     }},
    {"Ubound(values() As Variant, Optional dimension As Integer) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       const Array& array = arrayArgument(at, a[0], "Ubound");
       return of(array.lastIndex(dimension(rt, at, array, a.size() > 1 ? &a[1] : nullptr)));
     }},
    {"Array(first As Variant, ParamArray more As Variant) As Variant()", arrayOf},
    {"RGB(red As Integer, green As Integer, blue As Integer) As Color", rgbColor},
    // InStr([start,] source, find): where find starts, from 1; 0 when it is not there.
    {"InStr(Optional start As Integer, source As String, find As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       // Three arguments mean start is given; `from` then serves as the offset (0 or 1) of source
       // and find in `a`.
       const bool from = a.size() == 3;
       const XojoInteger start = from ? std::max<XojoInteger>(whole(rt, at, a[0]), 1) : 1;
       // indexOf counts from 0 and gives -1 when find is absent, so adding 1 yields InStr's
       // 1-based position, or 0.
       return of(indexOf(text(rt, at, a[from]), text(rt, at, a[from + 1]), start - 1) + 1);
     }},
    // InStrB([start,] source, find): as InStr, in bytes and with regard to case.
    {"InStrB(Optional start As Integer, source As String, find As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       const bool from = a.size() == 3;
       const XojoInteger start = from ? std::max<XojoInteger>(whole(rt, at, a[0]), 1) : 1;
       const std::string source = text(rt, at, a[from]), find = text(rt, at, a[from + 1]);
       // An empty find, or a start more than one past the end, gives 0 without searching.
       if (find.empty() || static_cast<size_t>(start - 1) > source.size()) return of(0);
       const size_t found = source.find(find, static_cast<size_t>(start - 1));
       // Example: InStrB(4, "abcabc", "c") searches from byte 3, finds byte 5, and returns 6.
       return of(found == std::string::npos ? 0 : static_cast<XojoInteger>(found) + 1);
     }},
    {"Replace(source As String, find As String, replacement As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return replacing(rt, at, text(rt, at, a[0]), text(rt, at, a[1]), text(rt, at, a[2]), false);
     }},
    {"ReplaceAll(source As String, find As String, replacement As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return replacing(rt, at, text(rt, at, a[0]), text(rt, at, a[1]), text(rt, at, a[2]), true);
     }},
    {"Trim(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(trimmed(text(rt, at, a[0]), true, true));
     }},
    {"LTrim(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(trimmed(text(rt, at, a[0]), true, false));
     }},
    {"RTrim(text As String) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(trimmed(text(rt, at, a[0]), false, true));
     }},
    {"Chr(codePoint As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(character(whole(rt, at, a[0]))); }},
    {"Asc(text As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) { return of(codePoint(text(rt, at, a[0]))); }},
    {"Split(text As String, Optional delimiter As String) As String()",
     [](Runtime& rt, Position at, const Args& a) {
       // Split's delimiter defaults to a single space when none is given.
       return split(rt, at, text(rt, at, a[0]), a.size() > 1 ? text(rt, at, a[1]) : " ");
     }},
    {"Join(values() As String, Optional delimiter As String) As String", joined},
    {"NthField(text As String, delimiter As String, index As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) {
       return of(field(text(rt, at, a[0]), text(rt, at, a[1]), whole(rt, at, a[2])));
     }},
    {"CountFields(text As String, delimiter As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       return of(fieldCount(text(rt, at, a[0]), text(rt, at, a[1])));
     }},
    {"Hex(value As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(hexadecimal(whole(rt, at, a[0]))); }},
    {"Sign(value As Double) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       const double x = real(rt, at, a[0]);
       // NaN is neither above nor below zero, so its Sign is 0.
       return of(x > 0 ? 1 : x < 0 ? -1 : 0);
     }},
    {"Rnd() As Double", [](Runtime&, Position, const Args&) { return of(randomFraction()); }},
    {"Ticks() As Integer",
     [](Runtime&, Position, const Args&) {
       // Sixty ticks a second, truncated toward zero: 1,500,000 microseconds give 90 ticks.
       return of(static_cast<XojoInteger>(microsecondsRunning() * 60 / 1e6));
     }},
    {"Microseconds() As Double",
     [](Runtime&, Position, const Args&) { return of(microsecondsRunning()); }},
    {"EndOfLine() As String", [](Runtime&, Position, const Args&) { return of(kEndOfLine); }},
};

// 64 bits, or the `numBits` low ones (Bitwise's last argument), as a UInt64.
uint64_t bitsOf(Runtime& rt, Position at, const Operand& o) {
  // The value is converted to UInt64 by the runtime, and its stored integer is then read back as
  // 64 unsigned bits.
  return static_cast<uint64_t>(rt.convert(at, o, TypeId("UInt64")).value.asInteger());
}
uint64_t lowBits(Runtime& rt, Position at, const Args& a, size_t numBits) {
  // numBits is the argument at index `numBits`; when it is absent all 64 bits count.
  const XojoInteger bits = a.size() > numBits ? whole(rt, at, a[numBits]) : 64;
  if (bits < 1 || bits > 64)
    throw raised(at, "OutOfBoundsException",
                 "numBits " + std::to_string(bits) + " is outside 1 to 64");
  // Example: numBits 8 gives 0xFF. 64 is handled on its own because shifting 1 left by 64 is
  // undefined in C++.
  return bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
}
Operand unsigned64(uint64_t bits) {
  // The bits are stored in the signed XojoInteger, and the UInt64 type tells readers to treat them
  // as unsigned.
  return {host::Value(static_cast<XojoInteger>(bits)), TypeId("UInt64")};
}
// A shift of `amount` places within the `mask`ed bits; 64 or more shift every bit out.
Operand shifted(Runtime& rt, Position at, const Args& a, bool left) {
  // The value is masked before shifting, and the result is masked again afterwards, so bits
  // shifted past numBits are dropped.
  const uint64_t mask = lowBits(rt, at, a, 2), value = bitsOf(rt, at, a[0]) & mask;
  const uint64_t amount = bitsOf(rt, at, a[1]);
  // Returns 0 here, because shifting a 64-bit value by 64 or more places is undefined in C++.
  if (amount >= 64) return unsigned64(0);
  // Example: ShiftLeft(&hFF, 4, 8): 0xFF << 4 is 0xFF0, and masking with 0xFF leaves 0xF0.
  return unsigned64((left ? value << amount : value >> amount) & mask);
}

// The functions of the language's modules, each declared with its module's name, as the
// built-in functions are; Color's are in colors.h.
const Builtin kModuleFunctions[] = {
    {"String.Chr(codePoint As Integer) As String",
     [](Runtime& rt, Position at, const Args& a) { return of(character(whole(rt, at, a[0]))); }},
    {"String.FromArray(values() As String, Optional delimiter As String) As String", joined},
    // The API 2.0 names of Ticks and Microseconds.
    {"System.Ticks() As Integer",
     [](Runtime& rt, Position at, const Args& a) { return callBuiltin(rt, at, "Ticks", a); }},
    {"System.Microseconds() As Double",
     [](Runtime& rt, Position at, const Args& a) {
       return callBuiltin(rt, at, "Microseconds", a);
     }},
    {"DateTime.Now() As DateTime", [](Runtime&, Position, const Args&) { return dateTimeNow(); }},
    {"DateTime.FromString(text As String) As DateTime",
     [](Runtime& rt, Position at, const Args& a) {
       return dateTimeFromString(at, text(rt, at, a[0]));
     }},
    {"Integer.FromString(text As String) As Integer",
     [](Runtime& rt, Position at, const Args& a) {
       // The text is parsed as a Double and then converted to Integer by rt.convert, as an
       // assignment would convert it.
       return rt.convert(at, of(fromString(at, text(rt, at, a[0]), "an Integer")), TypeId::Integer);
     }},
    {"Double.FromString(text As String) As Double",
     [](Runtime& rt, Position at, const Args& a) {
       return of(fromString(at, text(rt, at, a[0]), "a Double"));
     }},
    // Every bit of both, a negative Integer as its 64 bits; the shifts move no sign along.
    {"Bitwise.BitAnd(value1 As UInt64, value2 As UInt64) As UInt64",
     [](Runtime& rt, Position at, const Args& a) {
       return unsigned64(bitsOf(rt, at, a[0]) & bitsOf(rt, at, a[1]));
     }},
    {"Bitwise.BitOr(value1 As UInt64, value2 As UInt64) As UInt64",
     [](Runtime& rt, Position at, const Args& a) {
       return unsigned64(bitsOf(rt, at, a[0]) | bitsOf(rt, at, a[1]));
     }},
    {"Bitwise.BitXor(value1 As UInt64, value2 As UInt64) As UInt64",
     [](Runtime& rt, Position at, const Args& a) {
       return unsigned64(bitsOf(rt, at, a[0]) ^ bitsOf(rt, at, a[1]));
     }},
    {"Bitwise.OnesComplement(value As UInt64) As UInt64",
     [](Runtime& rt, Position at, const Args& a) { return unsigned64(~bitsOf(rt, at, a[0])); }},
    {"Bitwise.ShiftLeft(value As UInt64, amount As UInt64, Optional numBits As Integer) As UInt64",
     [](Runtime& rt, Position at, const Args& a) { return shifted(rt, at, a, true); }},
    {"Bitwise.ShiftRight(value As UInt64, amount As UInt64, Optional numBits As Integer) As "
     "UInt64",
     [](Runtime& rt, Position at, const Args& a) { return shifted(rt, at, a, false); }},
    // What String.Compare takes: the values of Xojo's ComparisonOptions.
    {"ComparisonOptions.CaseInsensitive() As Integer",
     [](Runtime&, Position, const Args&) { return of(0); }},
    {"ComparisonOptions.CaseSensitive() As Integer",
     [](Runtime&, Position, const Args&) { return of(1); }},
};

std::string_view nameOf(std::string_view declaration) {
  // Everything before the first '(' — "Mid", or "String.Chr" for a module function; a declaration
  // with no '(' is returned whole.
  return declaration.substr(0, declaration.find('('));
}

// How many arguments a declaration takes: its parameters, less the Optional ones, up to all of
// them, or any number more with a ParamArray.
struct Arity {
  size_t least = 0, most = 0;
};
Arity arityOf(std::string_view declaration) {
  const size_t open = declaration.find('(');
  // The declaration must hold a '(' with a matching ')', since the scan below reads on until depth
  // reaches 0.
  size_t close = open + 1;
  for (int depth = 1; depth > 0; ++close) // the bracket that closes the list: "values()" nests
    depth += declaration[close] == '(' ? 1 : declaration[close] == ')' ? -1 : 0;
  // `close` ends one past the closing ')', so the parameters span close - open - 2 characters.
  const std::string_view params = declaration.substr(open + 1, close - open - 2);
  // Example: "Mid(text As String, start As Integer, Optional length As Integer)" gives least 2 and
  // most 3. "Min(a, b, ParamArray more)" gives least 2 and most kAny, and "Rnd()" gives 0 and 0.
  Arity a;
  if (params.empty()) return a;
  for (size_t from = 0;;) {
    const size_t comma = params.find(',', from);
    // When comma is npos, the substr runs to the end and takes the last parameter.
    std::string_view p = params.substr(from, comma - from);
    p.remove_prefix(std::min(p.find_first_not_of(' '), p.size()));
    if (p.starts_with("ParamArray "))
      a.most = kAny;
    else if (p.starts_with("Optional "))
      ++a.most;
    else
      ++a.least, ++a.most;
    if (comma == std::string_view::npos) return a;
    from = comma + 1;
  }
}

void checkCount(Position at, const std::string& name, const Args& a, size_t least, size_t most) {
  // The message names the range. For example, 1 to 1 gives "takes 1 argument, not 2", 2 to 3 gives
  // "takes 2 to 3 arguments", and a ParamArray gives "takes 2 or more arguments".
  if (a.size() >= least && a.size() <= most) return;
  std::string wanted = std::to_string(least);
  if (most == kAny)
    wanted += " or more";
  else if (most != least)
    wanted += " to " + std::to_string(most);
  throw ScriptError(at, name + " takes " + wanted +
                            (most == 1 && least == 1 ? " argument" : " arguments") + ", not " +
                            std::to_string(a.size()));
}

// --- members of values ------------------------------------------------------------------

XojoInteger lastIndex(const Array& a) {
  // An empty array gives -1.
  return static_cast<XojoInteger>(a.items.size()) - 1;
}

// Accepts 0 through last. AddAt passes Count as `last` so that a position just past the end is
// allowed, and for an empty array RemoveAt's last of -1 refuses every index.
size_t index(Position at, XojoInteger i, XojoInteger last) {
  if (i < 0 || i > last)
    throw raised(at, "OutOfBoundsException",
                 "index " + std::to_string(i) + " is outside 0 to " + std::to_string(last));
  return static_cast<size_t>(i);
}

// The result of a method that gives no value.
Operand nothing() {
  return {};
}

// The order that sorts `n` elements ascending by `less` (of two indices), keeping equal elements
// in their order: the index of the element that goes first, then the second's, and so on. A
// merge of the indices: whatever `less` answers (a NaN, an Operator_Compare that contradicts
// itself) it asks only of indices below `n`, and the elements stay as they were.
template <class Less> std::vector<size_t> sortOrder(size_t n, Less less) {
  std::vector<size_t> order(n), merged(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  // A bottom-up merge: the runs double in width on each pass, so 5 elements take passes of width
  // 1, 2 and 4.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t low = 0; low < n; low += 2 * width) {
      const size_t middle = std::min(low + width, n), high = std::min(low + 2 * width, n);
      size_t i = low, j = middle, k = low;
      while (i < middle && j < high)
        merged[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
      while (i < middle) merged[k++] = order[i++];
      while (j < high) merged[k++] = order[j++];
    }
    // merged now holds the whole pass, and order takes it for the next one.
    order.swap(merged);
  }
  return order;
}

// The order of `array` by the keys `key` takes out of its elements' values, once each.
template <class Key> std::vector<size_t> orderByKeys(const Array& array, Key key) {
  // The key type follows what `key` returns, and keys compare with <.
  std::vector<std::invoke_result_t<Key, const host::Value&>> keys;
  keys.reserve(array.items.size());
  // Each key is taken out once, so the sort compares only the keys.
  for (const Element& e : array.items) keys.push_back(key(e.value));
  return sortOrder(keys.size(), [&](size_t i, size_t j) { return keys[i] < keys[j]; });
}

// The order that sorts `array` ascending as < compares its elements. Numbers of one type are
// compared by their values, taken out once: going through < for each pair (an operand for each
// side, the types decided by their names) took ten times as long as the sort itself.
std::vector<size_t> ascendingOrder(Runtime& rt, Position at, const Array& array) {
  const NumberType* numbers = array.elementType.number();
  if (numbers && numbers->floating)
    return orderByKeys(array, [](const host::Value& v) { return v.asDouble(); });
  if (numbers && numbers->isUnsigned64())
    return orderByKeys(array,
                       [](const host::Value& v) { return static_cast<uint64_t>(v.asInteger()); });
  if (numbers) return orderByKeys(array, [](const host::Value& v) { return v.asInteger(); });
  const std::string& t = array.elementType;
  // Every other element type is compared through the language's < operator, applied to an operand
  // built from each element's value, type and object.
  return sortOrder(array.items.size(), [&](size_t i, size_t j) {
    const Element &x = array.items[i], &y = array.items[j];
    return binary(rt, at, Operator::Less, {x.value, t, nullptr, nullptr, nullptr, x.object},
                  {y.value, t, nullptr, nullptr, nullptr, y.object})
        .value.asBoolean();
  });
}

// The elements of `array` put in `order`.
void reorder(Array& array, const std::vector<size_t>& order) {
  // `order` must list every index once, as sortOrder's does; each element is moved out, so
  // `array.items` is replaced as a whole.
  std::vector<Element> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(array.items[i]));
  array.items = std::move(sorted);
}

std::optional<Operand> arrayMember(Runtime& rt, Position at, const Operand& self,
                                   const std::string& name, const Args& a) {
  Array& array = *self.array;
  // Matches any of the aliases in `names`, and requires exactly `args` arguments, naming the alias
  // in any error.
  auto is = [&](std::initializer_list<const char*> names, size_t args) {
    for (const char* n : names)
      if (sameName(n, name)) {
        checkCount(at, n, a, args, args);
        return true;
      }
    return false;
  };
  auto element = [&](const Operand& o) { return rt.element(at, o, array.elementType); };
  // An array of several dimensions tells its bounds and is resized with as many; the methods
  // that take it as a list need one dimension.
  if (sameName(name, "LastIndex") || sameName(name, "LastRowIndex") || sameName(name, "Ubound")) {
    checkCount(at, name, a, 0, 1);
    return of(array.lastIndex(dimension(rt, at, array, a.empty() ? nullptr : &a[0])));
  }
  // Resizing takes this path with more than one new bound, or for an array that already has
  // several dimensions. The new array's items and extents replace the old ones in place, so other
  // references to this array see the change.
  if (sameName(name, "ResizeTo") && (a.size() > 1 || array.dimensions() > 1)) {
    std::vector<XojoInteger> lasts;
    for (const Operand& last : a) lasts.push_back(whole(rt, at, last));
    Operand resized = rt.newArray(at, array.elementType, lasts, &array);
    array.items = std::move(resized.array->items);
    array.extents = std::move(resized.array->extents);
    return nothing();
  }
  // Every method below works on one dimension only, except Count, which counts every element of
  // any shape.
  if (array.dimensions() > 1 && !sameName(name, "Count"))
    throw ScriptError(at, name + " takes an array of one dimension, not of " +
                              std::to_string(array.dimensions()));
  if (is({"Add", "AddRow", "Append"}, 1)) {
    // The size is checked before the element is added.
    rt.checkArraySize(at, array.items.size() + 1);
    array.items.push_back(element(a[0]));
    return nothing();
  }
  if (is({"AddAt", "Insert"}, 2)) {
    // The index is checked against Count, so AddAt(Count, v) adds at the end.
    const size_t i = index(at, whole(rt, at, a[0]), lastIndex(array) + 1);
    rt.checkArraySize(at, array.items.size() + 1);
    array.items.insert(array.items.begin() + static_cast<ptrdiff_t>(i), element(a[1]));
    return nothing();
  }
  if (is({"RemoveAt", "Remove"}, 1)) {
    const size_t i = index(at, whole(rt, at, a[0]), lastIndex(array));
    array.items.erase(array.items.begin() + static_cast<ptrdiff_t>(i));
    return nothing();
  }
  if (is({"RemoveAll"}, 0)) {
    array.items.clear();
    return nothing();
  }
  if (is({"Pop"}, 0)) {
    if (array.items.empty()) throw raised(at, "OutOfBoundsException", "Pop of an empty array");
    // The last element is copied into an Operand before pop_back removes it.
    Operand last = array.at(array.items.size() - 1);
    array.items.pop_back();
    return last;
  }
  if (is({"ResizeTo"}, 1)) {
    const XojoInteger last = whole(rt, at, a[0]);
    // A last index below -1 is refused. The element count comes from elementsUpTo, and is checked
    // before the array grows.
    if (last < -1) throw raised(at, "OutOfBoundsException", "ResizeTo " + std::to_string(last));
    const size_t count = elementsUpTo(last);
    rt.checkArraySize(at, count);
    // New elements take the element type's zero, and shrinking drops elements from the end.
    array.items.resize(count, Element{rt.zero(array.elementType).value});
    return nothing();
  }
  if (is({"IndexOf"}, 1)) {
    // The wanted value is converted to the element type once, and each element is compared with
    // the language's =. The first match gives its index; no match gives -1.
    const Operand wanted = rt.convert(at, a[0], array.elementType);
    for (size_t i = 0; i < array.items.size(); ++i)
      if (binary(rt, at, Operator::Equal, array.at(i), wanted).value.asBoolean())
        return of(static_cast<XojoInteger>(i));
    return of(-1);
  }
  if (is({"Sort"}, 0)) {
    reorder(array, ascendingOrder(rt, at, array));
    return nothing();
  }
  // a.SortWith(b, c, ...): sorts a, and puts the elements of the others in the same new order.
  if (sameName(name, "SortWith")) {
    checkCount(at, "SortWith", a, 1, kAny);
    // Every other array is checked before anything moves, so a bad argument leaves all of the
    // arrays as they were.
    for (const Operand& other : a) {
      const Array& with = arrayArgument(at, other, "SortWith");
      if (with.dimensions() > 1 || with.items.size() != array.items.size())
        throw raised(at, "OutOfBoundsException",
                     "SortWith takes arrays of one dimension and " +
                         std::to_string(array.items.size()) + " elements");
    }
    // The order comes from `array` before any array is reordered, and the same order is applied to
    // each array.
    const std::vector<size_t> order = ascendingOrder(rt, at, array);
    // Applying the order twice to one array would scramble it, so an array given twice, or `array`
    // passed as its own argument, is reordered once.
    std::vector<const Array*> done{&array}; // an array given twice is reordered once
    for (const Operand& other : a)
      if (std::ranges::find(done, other.array.get()) == done.end()) {
        reorder(*other.array, order);
        done.push_back(other.array.get());
      }
    reorder(array, order);
    return nothing();
  }
  if (is({"Shuffle"}, 0)) {
    // Shuffles with the same thread-local engine that Rnd uses.
    std::shuffle(array.items.begin(), array.items.end(), randomEngine());
    return nothing();
  }
  if (is({"Count"}, 0)) return of(static_cast<XojoInteger>(array.items.size()));
  throw ScriptError(at, self.type + " has no method " + name);
}

// A member of a String: its declaration, as the built-in functions have theirs, and what it
// does with the String it is called on.
struct StringMember {
  const char* declaration;
  Operand (*call)(Runtime&, Position, const std::string&, const Args&);
};

// Trim, TrimLeft, TrimRight: the characters to trim are given one by one; blanks when none is.
Operand trimming(Runtime& rt, Position at, const std::string& s, const Args& a, bool start,
                 bool end) {
  std::string set;
  // The characters given are joined into one set. Example: s.Trim("x", "y") trims any 'x' or 'y'.
  for (const Operand& c : a) set += text(rt, at, c);
  // Characters that were given but are all empty trim nothing, so s comes back as it was.
  if (!a.empty() && set.empty()) return of(s);
  return of(trimmed(s, start, end, set));
}

const StringMember kStringMembers[] = {
    {"Length() As Integer",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(characters(s)); }},
    {"Left(count As Integer) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return of(slice(s, 0, whole(rt, at, a[0])));
     }},
    {"Right(count As Integer) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return of(right(s, whole(rt, at, a[0])));
     }},
    {"Middle(start As Integer, Optional length As Integer) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       // Middle counts from 0, unlike Mid; a negative start is taken as 0.
       const XojoInteger start = std::max<XojoInteger>(whole(rt, at, a[0]), 0);
       return of(slice(s, start, a.size() > 1 ? whole(rt, at, a[1]) : characters(s)));
     }},
    {"Uppercase() As String",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(uppercase(s)); }},
    {"Lowercase() As String",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(lowercase(s)); }},
    {"Titlecase() As String",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(titlecase(s)); }},
    // From 0, -1 when find is not there.
    {"IndexOf(Optional start As Integer, find As String) As Integer",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       // Two arguments mean start is given, and `from` then shifts find to a[1].
       const bool from = a.size() == 2;
       return of(indexOf(s, text(rt, at, a[from]), from ? whole(rt, at, a[0]) : 0));
     }},
    {"Replace(find As String, replacement As String) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return replacing(rt, at, s, text(rt, at, a[0]), text(rt, at, a[1]), false);
     }},
    {"ReplaceAll(find As String, replacement As String) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return replacing(rt, at, s, text(rt, at, a[0]), text(rt, at, a[1]), true);
     }},
    {"Trim(ParamArray characters As String) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return trimming(rt, at, s, a, true, true);
     }},
    {"TrimLeft(ParamArray characters As String) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return trimming(rt, at, s, a, true, false);
     }},
    {"TrimRight(ParamArray characters As String) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return trimming(rt, at, s, a, false, true);
     }},
    {"Bytes() As Integer", [](Runtime&, Position, const std::string& s,
                              const Args&) { return of(static_cast<XojoInteger>(s.size())); }},
    // Each character on its own, for For Each c As String In s.Characters.
    {"Characters() As String()", [](Runtime& rt, Position at, const std::string& s,
                                    const Args&) { return split(rt, at, s, ""); }},
    // -1, 0 or 1 as `s` sorts before, with or after `other`: without regard to case unless
    // ComparisonOptions.CaseSensitive asks for the bytes' order.
    {"Compare(other As String, Optional options As Integer) As Integer",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       const std::string other = text(rt, at, a[0]);
       // With no options the comparison ignores case; any nonzero option, such as
       // ComparisonOptions.CaseSensitive (1), compares bytes.
       const bool exact = a.size() > 1 && whole(rt, at, a[1]) != 0;
       const int order = exact ? s.compare(other) : compareIgnoringCase(s, other);
       return of(static_cast<XojoInteger>(order < 0 ? -1 : order > 0 ? 1 : 0));
     }},
    {"Asc() As Integer",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(codePoint(s)); }},
    {"ToDouble() As Double",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(numberIn(s)); }},
    {"Val() As Double",
     [](Runtime&, Position, const std::string& s, const Args&) { return of(numberIn(s)); }},
    // The whole part, as an assignment takes it.
    {"ToInteger() As Integer",
     [](Runtime& rt, Position at, const std::string& s, const Args&) {
       return rt.convert(at, of(numberIn(s)), TypeId::Integer);
     }},
    {"Contains(find As String) As Boolean",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       // True when indexOf finds `find` anywhere; BeginsWith below requires its first match to be
       // at 0.
       return of(indexOf(s, text(rt, at, a[0]), 0) >= 0);
     }},
    {"BeginsWith(start As String) As Boolean",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return of(indexOf(s, text(rt, at, a[0]), 0) == 0);
     }},
    {"EndsWith(end As String) As Boolean",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       const std::string end = text(rt, at, a[0]);
       const int64_t n = characters(end);
       // An empty `end`, or one with more characters than s, gives False. Otherwise the last n
       // characters of s are compared with `end`, ignoring case.
       return of(!end.empty() && n <= characters(s) && compareIgnoringCase(right(s, n), end) == 0);
     }},
    {"Split(Optional delimiter As String) As String()",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return split(rt, at, s, a.empty() ? " " : text(rt, at, a[0]));
     }},
    {"ToArray(Optional delimiter As String) As String()",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return split(rt, at, s, a.empty() ? " " : text(rt, at, a[0]));
     }},
    {"NthField(delimiter As String, index As Integer) As String",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return of(field(s, text(rt, at, a[0]), whole(rt, at, a[1])));
     }},
    {"CountFields(delimiter As String) As Integer",
     [](Runtime& rt, Position at, const std::string& s, const Args& a) {
       return of(fieldCount(s, text(rt, at, a[0])));
     }},
};

std::optional<Operand> stringMember(Runtime& rt, Position at, const std::string& s,
                                    const std::string& name, const Args& a) {
  // A linear search; each call parses the matching declaration again for its name and arity.
  for (const StringMember& m : kStringMembers) {
    const std::string member(nameOf(m.declaration));
    if (!sameName(member, name)) continue;
    const Arity arity = arityOf(m.declaration);
    checkCount(at, member, a, arity.least, arity.most);
    return m.call(rt, at, s, a);
  }
  // An unknown name raises an error here rather than returning nullopt, so a String never falls
  // through to the other members in valueMember.
  throw ScriptError(at, "String has no property or method " + name);
}

// v.IntegerValue, v.Int32Value, v.Int64Value, v.DoubleValue, v.SingleValue, v.StringValue,
// v.BooleanValue, v.ColorValue: what a Variant holds, converted as an assignment converts it;
// v.IsNull: whether it holds Nil.
std::optional<Operand> variantMember(Runtime& rt, Position at, const Operand& self,
                                     const std::string& name, const Args& a) {
  // Each name is a type with "Value" appended, and the type is looked up by name through
  // rt.typeNamed.
  for (const char* type :
       {"Integer", "Int32", "Int64", "Double", "Single", "String", "Boolean", "Color"})
    if (sameName(name, std::string(type) + "Value")) {
      checkCount(at, name, a, 0, 0);
      return rt.convert(at, self, rt.typeNamed(at, type));
    }
  if (sameName(name, "IsNull")) {
    checkCount(at, name, a, 0, 0);
    // IsNull is true only when the held value is Nil and has no type.
    return of(host::Value(self.held().isNil() && self.held().type.empty()));
  }
  // Other names return nullopt, and valueMember then looks them up on the value the Variant holds.
  return std::nullopt;
}

struct ColorPart {
  const char* name;
  int shift;
};
// Shifts into the packed color value. Example: &hFF8040 gives Red 0xFF, Green 0x80 and Blue 0x40,
// with Alpha in the top byte.
constexpr ColorPart kColorParts[] = {{"Red", 16}, {"Green", 8}, {"Blue", 0}, {"Alpha", 24}};

} // namespace

// One of the three kinds of the language's functions: a function of kBuiltins, one of
// mathematics, or a target constant.
struct BuiltinFunction {
  std::string name; // as the language spells it
  const Builtin* builtin = nullptr;
  const MathFunction* math = nullptr;
  std::optional<bool> target;
  Arity arity;
};

const BuiltinFunction* builtinFunction(const std::string& name) {
  // Built once, on the first lookup. FoldedHash and FoldedEqual make the lookup fold case, and the
  // map never changes afterwards, so the pointers returned into it stay valid.
  static const std::unordered_map<std::string, BuiltinFunction, FoldedHash, FoldedEqual> all = [] {
    // The first of a name stays: mathematics before the rest, and a function's first
    // declaration.
    std::unordered_map<std::string, BuiltinFunction, FoldedHash, FoldedEqual> functions;
    for (const MathFunction& m : kMath)
      functions.emplace(m.name, BuiltinFunction{m.name, nullptr, &m, {}, {1, 1}});
    for (std::string_view c : targetConstantNames())
      functions.emplace(c,
                        BuiltinFunction{std::string(c), nullptr, nullptr, targetConstant(c), {}});
    for (const Builtin& b : kBuiltins) {
      const std::string named(nameOf(b.declaration));
      functions.emplace(named, BuiltinFunction{named, &b, nullptr, {}, arityOf(b.declaration)});
    }
    return functions;
  }();
  const auto found = all.find(name);
  return found == all.end() ? nullptr : &found->second;
}

Operand callBuiltin(Runtime& rt, Position at, const std::string& name, const Args& args) {
  const BuiltinFunction* f = builtinFunction(name);
  // An unknown name raises the same error as an undeclared name.
  if (!f) throw notDeclared(at, name);
  return callBuiltin(rt, at, *f, args);
}

Operand callBuiltin(Runtime& rt, Position at, const BuiltinFunction& f, const Args& args) {
  // The count is checked first, so args[0] exists for a mathematics function.
  checkCount(at, f.name, args, f.arity.least, f.arity.most);
  if (f.math) return of(f.math->f(real(rt, at, args[0])));
  if (f.target) return of(*f.target);
  // Mathematics functions and target constants return before this check; only kBuiltins refuse an
  // argument that isNothing().
  for (const Operand& o : args)
    if (o.isNothing()) throw ScriptError(at, f.name + " takes values");
  return f.builtin->call(rt, at, args);
}

std::vector<std::string> builtinDeclarations() {
  std::vector<std::string> all;
  for (const Builtin& b : kBuiltins) all.emplace_back(b.declaration);
  for (const MathFunction& m : kMath)
    all.push_back(std::string(m.name) + "(value As Double) As Double");
  return all;
}

std::vector<std::string> moduleFunctionDeclarations() {
  std::vector<std::string> all;
  for (const Builtin& f : kModuleFunctions) all.emplace_back(f.declaration);
  return all;
}

std::vector<std::string> stringMemberDeclarations() {
  std::vector<std::string> all;
  for (const StringMember& m : kStringMembers) all.emplace_back(m.declaration);
  return all;
}

bool isModule(const std::string& name) {
  // Asked of the name before every member access: the modules' names gathered once.
  static const std::unordered_set<std::string, FoldedHash, FoldedEqual> modules = [] {
    // "Color" is added by hand because its functions live in colors.h, not in kModuleFunctions.
    std::unordered_set<std::string, FoldedHash, FoldedEqual> names{"Color"};
    for (const Builtin& f : kModuleFunctions) {
      const std::string_view qualified = nameOf(f.declaration);
      names.emplace(qualified.substr(0, qualified.find('.')));
    }
    return names;
  }();
  return modules.contains(name);
}

Operand moduleFunction(Runtime& rt, Position at, const std::string& module, const std::string& name,
                       const Args& args) {
  // Color's functions are tried first; a name colorFunctionNamed does not know falls through to
  // kModuleFunctions.
  if (sameName(module, "Color"))
    if (const ColorFunction* f = colorFunctionNamed(name)) {
      checkCount(at, "Color." + std::string(f->name), args, f->minArgs, f->maxArgs);
      return f->call(rt, at, args);
    }
  const std::string qualified = module + "." + name;
  // A linear search that compares qualified names with sameName.
  for (const Builtin& f : kModuleFunctions)
    if (sameName(nameOf(f.declaration), qualified)) {
      const Arity arity = arityOf(f.declaration);
      checkCount(at, std::string(nameOf(f.declaration)), args, arity.least, arity.most);
      return f.call(rt, at, args);
    }
  throw ScriptError(at, module + " has no function " + name);
}

std::optional<Operand> valueMember(Runtime& rt, Position at, const Operand& self,
                                   const std::string& name, const Args& args) {
  // A Variant's own members come first; any other name is looked up on the value it holds.
  if (self.isVariant()) {
    if (std::optional<Operand> v = variantMember(rt, at, self, name, args)) return v;
    return valueMember(rt, at, self.held(), name, args);
  }
  // The order decides which member wins: dictionaries, then arrays, exceptions, dates and Strings.
  // Arrays and Strings raise an error for an unknown name instead of falling through.
  if (std::optional<Operand> d = dictionaryMember(rt, at, self, name, args)) return d;
  if (self.isArray()) return arrayMember(rt, at, self, name, args);
  if (std::optional<Operand> e = exceptionMember(at, self, name, args)) return e;
  if (std::optional<Operand> d = dateMember(at, self, name, args)) return d;
  if (self.isString()) return stringMember(rt, at, self.value.asString(), name, args);
  // ToHex is offered only to numbers that are not floating point.
  if (self.isNumber() && !self.type.number()->floating && sameName(name, "ToHex")) {
    checkCount(at, "ToHex", args, 0, 0);
    return of(hexadecimal(whole(rt, at, self)));
  }
  // n.ToString and d.ToString as Str writes them, or by format specifiers.
  if (self.isNumber() && sameName(name, "ToString")) {
    checkCount(at, "ToString", args, 0, 1);
    if (args.empty()) return of(strOf(rt, at, self));
    return of(format(rt, at, real(rt, at, self), text(rt, at, args[0])));
  }
  if (self.isBoolean() && sameName(name, "ToString")) {
    checkCount(at, "ToString", args, 0, 0);
    return of(std::string(self.value.asBoolean() ? "True" : "False"));
  }
  if (self.isColor()) {
    for (const ColorPart& p : kColorParts)
      if (sameName(p.name, name)) {
        checkCount(at, p.name, args, 0, 0);
        // Shifting binds tighter than &, so the part's byte is shifted down before it is masked
        // with 0xFF.
        return of(static_cast<XojoInteger>(self.value.asColor() >> p.shift & 0xFF));
      }
    throw ScriptError(at, "Color has no property or method " + name);
  }
  // No kind matched, and nullopt leaves the member to the caller.
  return std::nullopt;
}

double numberIn(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  s.remove_prefix(i);
  // The "&h", "&b" and "&o" prefixes require at least one character after them.
  if (s.size() > 2 && s[0] == '&') {
    const char base = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])));
    const int radix = base == 'h' ? 16 : base == 'b' ? 2 : base == 'o' ? 8 : 0;
    uint64_t bits = 0;
    // from_chars reads digits until the first one it cannot use, and ignores the rest. Overflow,
    // no digits or an unknown base letter all give 0.
    if (radix && std::from_chars(s.data() + 2, s.data() + s.size(), bits, radix).ec == std::errc())
      return static_cast<double>(static_cast<int64_t>(bits));
    return 0;
  }
  // The longest prefix of the form [+-]digits[.digits][e[+-]digits].
  auto digitsAt = [&](size_t j) {
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    return j;
  };
  size_t j = s.size() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
  const size_t whole = digitsAt(j);
  size_t end = whole;
  bool any = whole > j;
  if (end < s.size() && s[end] == '.') {
    const size_t fraction = digitsAt(end + 1);
    any = any || fraction > end + 1;
    end = fraction;
  }
  // Needs a digit before or after the point, so "", "+" and "." give 0, while "-.5" gives -0.5.
  if (!any) return 0;
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t k = end + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const size_t exponent = digitsAt(k);
    // An exponent without digits is left out, so "1e" reads as 1.
    if (exponent > k) end = exponent;
  }
  // Only the matched prefix is parsed: "  12.5e3xyz" gives 12500.
  return std::strtod(std::string(s.substr(0, end)).c_str(), nullptr);
}

} // namespace script
