#include "type_id.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace script {

const TypeSpelling kCommonTypes[] = {
    {"", nullptr},
    {"Integer", numberType("Integer")},
    {"Double", numberType("Double")},
    {"String", nullptr},
    {"Boolean", nullptr},
    {"Color", nullptr},
    {"Variant", nullptr},
    {"Object", nullptr},
    {"Int8", numberType("Int8")},
    {"Int16", numberType("Int16")},
    {"Int32", numberType("Int32")},
    {"UInt8", numberType("UInt8")},
    {"UInt16", numberType("UInt16")},
    {"UInt32", numberType("UInt32")},
    {"UInt64", numberType("UInt64")},
    {"Single", numberType("Single")},
};

// The constants only take the addresses of the spellings above, which are known before any
// code runs.
struct TypeSpellings {
  static constexpr TypeId at(size_t i) { return TypeId(&kCommonTypes[i]); }
};
constinit const TypeId TypeId::Nil = TypeSpellings::at(0);
constinit const TypeId TypeId::Integer = TypeSpellings::at(1);
constinit const TypeId TypeId::Double = TypeSpellings::at(2);
constinit const TypeId TypeId::String = TypeSpellings::at(3);
constinit const TypeId TypeId::Boolean = TypeSpellings::at(4);
constinit const TypeId TypeId::Color = TypeSpellings::at(5);
constinit const TypeId TypeId::Variant = TypeSpellings::at(6);
constinit const TypeId TypeId::Object = TypeSpellings::at(7);

namespace {

// Every spelling interned so far but the common ones. Scripts run on threads of their own, so it is
// shared under a lock. Spellings are never dropped: there are only as many as the types that
// scripts name (classes, arrays of them, the host's classes), and an operand may outlive any one
// script.
class Table {
public:
  const TypeSpelling* intern(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = index_.find(text); found != index_.end()) return found->second;
    const TypeSpelling& made =
        made_.emplace_back(TypeSpelling{std::string(text), numberType(text)});
    index_.emplace(made.text, &made);
    return &made;
  }

private:
  std::mutex mutex_;
  std::deque<TypeSpelling> made_; // a deque keeps the addresses of what it holds
  std::unordered_map<std::string_view, const TypeSpelling*> index_;
};

Table& table() {
  static Table* const shared = new Table; // never destroyed: threads may still use it at exit
  return *shared;
}

} // namespace

// The language's own types are found without the lock: values of them are made everywhere.
TypeId::TypeId(std::string_view text) : spelling_(nullptr) {
  for (const TypeSpelling& s : kCommonTypes)
    if (s.text == text) {
      spelling_ = &s;
      return;
    }
  spelling_ = table().intern(text);
}

TypeId TypeId::of(const NumberType& number) {
  for (const TypeSpelling& s : kCommonTypes)
    if (s.number == &number) return TypeId(&s);
  return TypeId(number.name); // every number type is among the common ones above
}

} // namespace script
