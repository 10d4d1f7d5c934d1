/*
 * The out-of-line members of Value: making a value from an object handle with the right reference
 * count, the kind check behind the accessors, and the text forms used in messages. Each accessor
 * compares the kind and, on a mismatch, calls wrongKind. wrongKind throws an Error whose message
 * is built from describe(). describe() in turn uses kindName, shortest and classNameOf for the
 * kinds it does not spell out itself.
 */
#include "value.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "host.h"

namespace host {

namespace {

// The fixed name of each kind. Note that Nothing gives "Nothing" here, while typeName gives "" for
// it.
const char* kindName(Value::Kind kind) {
  switch (kind) {
  case Value::Kind::Nothing:
    return "Nothing";
  case Value::Kind::Nil:
    return "Nil";
  case Value::Kind::Boolean:
    return "Boolean";
  case Value::Kind::Integer:
    return "Integer";
  case Value::Kind::Double:
    return "Double";
  case Value::Kind::String:
    return "String";
  case Value::Kind::Color:
    return "Color";
  case Value::Kind::Object:
    return "Object";
  }
  return "";
}

// The shortest text that reads back as the same double: 1.5, -2, 1e+100, nan.
std::string shortest(double d) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, d);
  return std::string(text, end);
}

} // namespace

Value Value::adopt(REALobjectStruct* object) {
  // A null handle is stored as Nil, so object() on the result returns null instead of throwing.
  Value v(object ? Kind::Object : Kind::Nil);
  v.object_ = object;
  return v;
}

Value Value::retain(REALobjectStruct* object) {
  // The reference is added before adopt takes it over, so the destructor's later release balances
  // this retain and leaves the caller's own reference untouched.
  if (object) retainObject(object);
  return adopt(object);
}

uint32_t Value::asColor() const {
  if (kind_ != Kind::Color) wrongKind("Color");
  return static_cast<uint32_t>(integer_);
}

void Value::wrongKind(const char* wanted) const {
  // For example, asInteger on the double 1.5 throws "expected a Integer, got 1.5".
  throw Error(std::string("expected a ") + wanted + ", got " + describe());
}

REALobjectStruct* Value::object() const {
  // Nil passes as well: its object_ stays null, so callers receive a null handle rather than an
  // exception.
  if (kind_ != Kind::Object && kind_ != Kind::Nil) wrongKind("object or Nil");
  return object_;
}

std::string Value::typeName() const {
  switch (kind_) {
  case Kind::Nothing:
    return "";
  case Kind::Object:
    return classNameOf(object_);
  default:
    return kindName(kind_);
  }
}

std::string Value::describe() const {
  switch (kind_) {
  case Kind::Boolean:
    return boolean_ ? "True" : "False";
  case Kind::Integer:
    return std::to_string(integer_);
  case Kind::Double:
    return shortest(number_);
  case Kind::String:
    return std::string("\"").append(text_).append("\"");
  case Kind::Color: {
    // &cRRGGBB, with the alpha byte after it when the colour is not opaque.
    const uint32_t argb = asColor();
    // Example: 0x80336699 has alpha 0x80 and renders as &c33669980, while 0x00336699 renders as
    // &c336699. The longest text, "&c" plus 8 digits, fits in 16 bytes.
    const uint32_t alpha = argb >> 24;
    char text[16];
    const int n = alpha ? std::snprintf(text, sizeof text, "&c%06X%02X", argb & 0xFFFFFFu, alpha)
                        : std::snprintf(text, sizeof text, "&c%06X", argb & 0xFFFFFFu);
    return std::string(text, static_cast<size_t>(n));
  }
  case Kind::Object:
    return std::string("<").append(classNameOf(object_)).append(">");
  default:
    return kindName(kind_);
  }
}

} // namespace host
