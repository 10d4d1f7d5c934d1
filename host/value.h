// A value as a Xojo program sees it: what the host passes to a method and what it gets back.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "../bridge/plugin_types.h"

namespace host {

// Reference counting of host objects, served by the current Host.
void retainObject(REALobjectStruct* object);
void releaseObject(REALobjectStruct* object);
std::string classNameOf(REALobjectStruct* object); // "" for a dead or unknown handle

class Value {
public:
  enum class Kind { Nothing, Nil, Boolean, Integer, Double, String, Color, Object };

  Value() = default; // Nothing: the result of a method without a result
  Value(bool b) : kind_(Kind::Boolean), boolean_(b) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  Value(I i) : kind_(Kind::Integer), integer_(static_cast<XojoInteger>(i)) {}
  Value(double d) : kind_(Kind::Double), number_(d) {}
  Value(const char* s) : kind_(Kind::String), text_(s) {}
  Value(std::string s) : kind_(Kind::String), text_(std::move(s)) {}

  static Value nil() { return Value(Kind::Nil); }
  // A Color as the host passes it: 0xAARRGGBB, where alpha 0 is opaque and 255 fully
  // transparent, as in the language (&cRRGGBBAA).
  static Value color(uint32_t argb) {
    Value v(Kind::Color);
    v.integer_ = static_cast<XojoInteger>(argb);
    return v;
  }
  // Takes over one reference the caller holds; a null handle gives Nil.
  static Value adopt(REALobjectStruct* object);
  // Adds a reference of its own; a null handle gives Nil.
  static Value retain(REALobjectStruct* object);

  // Inline, for a script's run copies and moves values on its every step.
  Value(const Value& other)
      : kind_(other.kind_), boolean_(other.boolean_), integer_(other.integer_),
        number_(other.number_), text_(other.text_), object_(other.object_) {
    if (object_) retainObject(object_);
  }
  // The value moved from is Nothing.
  Value(Value&& other) noexcept
      : kind_(std::exchange(other.kind_, Kind::Nothing)),
        boolean_(std::exchange(other.boolean_, false)), integer_(std::exchange(other.integer_, 0)),
        number_(std::exchange(other.number_, 0.0)), text_(std::move(other.text_)),
        object_(std::exchange(other.object_, nullptr)) {
    other.text_.clear();
  }
  Value& operator=(const Value& other) {
    Value copy(other);
    swap(copy);
    return *this;
  }
  // Takes `other`'s fields, then lets go of the object it held (which may be what held `other`).
  Value& operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    REALobjectStruct* const held = object_;
    kind_ = std::exchange(other.kind_, Kind::Nothing);
    boolean_ = std::exchange(other.boolean_, false);
    integer_ = std::exchange(other.integer_, 0);
    number_ = std::exchange(other.number_, 0.0);
    text_ = std::move(other.text_);
    other.text_.clear();
    object_ = std::exchange(other.object_, nullptr);
    if (held) releaseObject(held);
    return *this;
  }
  ~Value() {
    if (object_) releaseObject(object_);
  }

  Kind kind() const { return kind_; }
  bool isNil() const { return kind_ == Kind::Nil; }
  bool isNothing() const { return kind_ == Kind::Nothing; }
  bool isObject() const { return kind_ == Kind::Object; }

  // Accessors throw host::Error on a value of another kind.
  bool asBoolean() const {
    if (kind_ != Kind::Boolean) wrongKind("Boolean");
    return boolean_;
  }
  XojoInteger asInteger() const {
    if (kind_ != Kind::Integer) wrongKind("Integer");
    return integer_;
  }
  double asDouble() const {
    if (kind_ != Kind::Double) wrongKind("Double");
    return number_;
  }
  const std::string& asString() const {
    if (kind_ != Kind::String) wrongKind("String");
    return text_;
  }
  uint32_t asColor() const;
  REALobjectStruct* object() const; // the handle of an Object, null for Nil

  // "Double", "Integer", "Boolean", "String", "Color", "Nil", the class name of an object, or "".
  std::string typeName() const;
  // A short rendering for messages and logs: 1.5, 2, True, "abc", &c336699, Nil, <PointF>.
  std::string describe() const;

private:
  explicit Value(Kind k) : kind_(k) {}
  [[noreturn]] void wrongKind(const char* wanted) const; // throws Error
  void swap(Value& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(boolean_, other.boolean_);
    std::swap(integer_, other.integer_);
    std::swap(number_, other.number_);
    text_.swap(other.text_);
    std::swap(object_, other.object_);
  }

  Kind kind_ = Kind::Nothing;
  bool boolean_ = false;
  XojoInteger integer_ = 0;
  double number_ = 0.0;
  std::string text_;
  REALobjectStruct* object_ = nullptr;
};

} // namespace host
