// The type an operand carries: one pointer to the type's spelling, interned once for the
// process, so that copying a type copies a pointer and two types are the same exactly when their
// pointers are. The language's own types are made before any script runs, and the paths that
// make values of them never touch the table of the others.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "numbers.h"

namespace script {

// An interned spelling, with what the hot paths ask of it worked out once.
struct TypeSpelling {
  std::string text;
  const NumberType* number; // numberType(text)
};

// The language's own types, in the order of TypeId's constants below. Their texts are made as the
// program starts, so no other file's static initialization may read them (none makes operands).
extern const TypeSpelling kCommonTypes[];

class TypeId {
public:
  // "": the type of the literal Nil and of the Nothing a Sub gives.
  constexpr TypeId() : spelling_(&kCommonTypes[0]) {}
  // The type spelled `text`, exactly (case counts): one of the language's own, or interned on
  // first use, under a lock.
  TypeId(std::string_view text);
  TypeId(const std::string& text) : TypeId(std::string_view(text)) {}
  // Explicit, so that a literal type is one of the constants below, or interned once in a static.
  explicit TypeId(const char* text) : TypeId(std::string_view(text)) {}
  // The number type `number` (numbers.h), without the lock.
  static TypeId of(const NumberType& number);

  static const TypeId Nil, Integer, Double, String, Boolean, Color, Variant, Object;

  const std::string& str() const { return spelling_->text; }
  operator const std::string&() const { return spelling_->text; }
  operator std::string_view() const { return spelling_->text; }
  std::string_view view() const { return spelling_->text; }
  bool empty() const { return spelling_->text.empty(); }
  // The number type of this type; null for any other type.
  const NumberType* number() const { return spelling_->number; }

  friend bool operator==(TypeId a, TypeId b) { return a.spelling_ == b.spelling_; }
  friend bool operator==(TypeId a, std::string_view b) { return a.view() == b; }
  friend bool operator==(TypeId a, const std::string& b) { return a.str() == b; }
  friend bool operator==(TypeId a, const char* b) { return a.view() == b; }

private:
  friend struct TypeSpellings;
  explicit constexpr TypeId(const TypeSpelling* spelling) : spelling_(spelling) {}
  const TypeSpelling* spelling_;
};

// Types in messages.
inline std::string operator+(const std::string& a, TypeId b) {
  return a + b.str();
}
inline std::string operator+(std::string&& a, TypeId b) {
  return std::move(a) + b.str();
}
inline std::string operator+(const char* a, TypeId b) {
  return a + b.str();
}
inline std::string operator+(TypeId a, const std::string& b) {
  return a.str() + b;
}
inline std::string operator+(TypeId a, const char* b) {
  return a.str() + b;
}

} // namespace script
