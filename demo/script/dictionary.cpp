/*
 * Carries out the Dictionary, DictionaryEntry and Pair members declared in dictionary.h. Each key
 * is reduced to an identity string, and a Dictionary keeps its entries in a vector in first-set
 * order, with places mapping each identity to its index; the two must always change together.
 * assignDictionaryMember appends to both, and Remove erases from both and shifts the later
 * indexes. DictionaryEntry and Pair values are one-entry Dictionaries of another Kind, read
 * through dictionaryMember. Stores, including those made by New Dictionary, go through
 * assignDictionaryMember, which also refuses a value that would make a Dictionary hold itself.
 */
#include "dictionary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "exceptions.h"
#include "lexer.h"
#include "text.h"

namespace script {

namespace {

using Args = std::vector<Operand>;

// What makes two keys the same key: the type and the value, a String's case folded, an object
// by its identity.
std::string identity(Position at, const Operand& key) {
  // store keeps the unwrapped copy alive for k to refer to, so only Variants and Objects are
  // copied.
  Operand store; // what a Variant or an Object holds; any other key is read where it is
  const Operand& k = key.isVariant() || key.isObject() ? (store = key.unwrapped()) : key;
  // Arrays, Dictionaries and exceptions have no identity here, so using one as a key is a
  // compile-style error rather than a script exception.
  if (k.isArray() || k.dictionary || k.exception)
    throw ScriptError(at, "a Dictionary key is a value or an object, not " + k.type);
  // An object of the script is keyed by its address, so two references to the same instance find
  // the same entry.
  if (k.instance) {
    char address[32];
    std::snprintf(address, sizeof address, "o%p", static_cast<const void*>(k.instance.get()));
    return address;
  }
  // The one-letter prefix keeps kinds apart: the String "3" becomes "s3" and the Integer 3 becomes
  // "i3", so they are different keys.
  const host::Value& v = k.value;
  switch (v.kind()) {
  case host::Value::Kind::String:
    return "s" + comparable(v.asString());
  case host::Value::Kind::Integer:
    return "i" + std::to_string(v.asInteger());
  case host::Value::Kind::Double: {
    // A whole number is the same key as an Integer, as 3 = 3.0 holds.
    const double d = v.asDouble();
    // The range test keeps the cast within the integer's range before the round trip is compared;
    // for example, 3.0 gives "i3", the same as 3, while 3.5 falls through to its exact hex form.
    if (d >= -0x1p63 && d < 0x1p63 && d == static_cast<double>(static_cast<XojoInteger>(d)))
      return "i" + std::to_string(static_cast<XojoInteger>(d));
    char bits[32];
    // %a writes the double exactly, so two doubles share a key only if their values are equal.
    std::snprintf(bits, sizeof bits, "d%a", v.asDouble());
    return bits;
  }
  case host::Value::Kind::Boolean:
    return v.asBoolean() ? "bT" : "bF";
  case host::Value::Kind::Color:
    return "c" + std::to_string(v.asColor());
  case host::Value::Kind::Object: {
    char address[32];
    std::snprintf(address, sizeof address, "o%p", v.object());
    return address;
  }
  // Every other kind, Nil among them, gives "n", so all such keys are one key.
  default:
    return "n";
  }
}

Dictionary& dictionaryOf(Position at, const Operand& self, const std::string& member) {
  // A variable declared as a Dictionary but holding Nil reaches here, and the error names the
  // member that was used.
  if (!self.dictionary) throw raised(at, "NilObjectException", member + " of a Nil " + self.type);
  return *self.dictionary;
}

void checkCount(Position at, const std::string& name, const Args& a, size_t count) {
  // For example, "Dictionary.Value takes 1 argument, not 2".
  if (a.size() != count)
    throw ScriptError(at, "Dictionary." + name + " takes " + std::to_string(count) +
                              (count == 1 ? " argument" : " arguments") + ", not " +
                              std::to_string(a.size()));
}

// Returns null when the key is absent; the pointer is valid only until entries next grows or
// shrinks.
const Dictionary::Entry* entryOf(Position at, const Dictionary& d, const Operand& key) {
  const auto place = d.places.find(identity(at, key));
  return place == d.places.end() ? nullptr : &d.entries[place->second];
}

[[noreturn]] void keyNotFound(Position at, const Operand& key, Runtime& rt) {
  const Operand k = key.held();
  // String keys are shown in quotes, and other keys are shown as the runner prints them.
  const std::string shown = k.isString() ? "\"" + k.value.asString() + "\"" : rt.text(at, k);
  throw raised(at, "KeyNotFoundException", "the Dictionary has no key " + shown);
}

// Keys or Values: an array of Variants.
Operand listOf(Runtime& rt, Position at, const Dictionary& d, bool keys) {
  // The size limit is checked before anything is built, as for any new array; the order is the
  // entries' insertion order.
  rt.checkArraySize(at, d.entries.size());
  Operand made = rt.newArray(at, "Variant", 0);
  for (const Dictionary::Entry& e : d.entries)
    made.array->items.push_back(rt.element(at, keys ? e.key : e.value, TypeId::Variant));
  return made;
}

// Whether `inside` is `d` or holds it, in a value or a value's value: a Dictionary that held
// itself would never be freed, nor the host objects it holds. (Only Dictionaries and Pairs hold
// Dictionaries: arrays and keys do not.)
bool reaches(const Dictionary* inside, const Dictionary* d) {
  // This is an iterative walk: seen stops a Dictionary that is reachable along two paths from
  // being walked twice. For example, storing a Pair whose left side holds d into d finds d and
  // returns true.
  std::vector<const Dictionary*> next{inside}, seen;
  while (!next.empty()) {
    const Dictionary* at = next.back();
    next.pop_back();
    if (at == d) return true;
    if (std::ranges::find(seen, at) != seen.end()) continue;
    seen.push_back(at);
    for (const Dictionary::Entry& e : at->entries) // a Pair holds on its left too
      for (const Operand* o : {&e.key, &e.value})
        if (o->dictionary) next.push_back(o->dictionary.get());
  }
  return false;
}

} // namespace

TypeId Dictionary::classOf(Kind kind) {
  // The TypeIds are built once, on the first call.
  static const TypeId dictionary("Dictionary"), entry("DictionaryEntry"), pair("Pair");
  return kind == Kind::Dictionary ? dictionary : kind == Kind::Entry ? entry : pair;
}

Operand newDictionary(Runtime& rt, Position at, const Args& pairs) {
  Operand made(host::Value::nil(), Dictionary::classOf(Dictionary::Kind::Dictionary), nullptr,
               nullptr, std::make_shared<Dictionary>());
  // Each Pair is stored as d.Value(left) = right, so a repeated key keeps its first place but
  // takes the later value, and the size and self-holding checks apply.
  for (const Operand& p : pairs) {
    const Operand pair = p.held();
    if (pair.type != Dictionary::classOf(Dictionary::Kind::Pair))
      throw ScriptError(at, "New Dictionary takes Pairs (key : value), not " +
                                (pair.type.empty() ? "Nil" : pair.type.str()));
    if (!pair.dictionary) throw raised(at, "NilObjectException", "New Dictionary of a Nil Pair");
    // A Pair always has exactly one entry, made by newPair.
    const Dictionary::Entry& e = pair.dictionary->entries[0];
    assignDictionaryMember(rt, at, made, "Value", {e.key}, e.value);
  }
  return made;
}

Operand newPair(Runtime& rt, Position at, const Operand& left, const Operand& right) {
  // kind is set before className is read, so the operand's type is "Pair".
  auto pair = std::make_shared<Dictionary>();
  pair->kind = Dictionary::Kind::Pair;
  pair->entries.push_back(
      {rt.convert(at, left, TypeId::Variant), rt.convert(at, right, TypeId::Variant)});
  return {host::Value::nil(), pair->className(), nullptr, nullptr, std::move(pair)};
}

std::vector<Operand> dictionaryEntries(Position at, const Operand& dictionary) {
  std::vector<Operand> entries;
  // The whole list is built before the loop starts, so For Each walks copies of the entries as
  // they stood when it began.
  for (const Dictionary::Entry& e : dictionaryOf(at, dictionary, "For Each").entries) {
    auto one = std::make_shared<Dictionary>();
    one->entries.push_back(e);
    one->kind = Dictionary::Kind::Entry;
    entries.emplace_back(host::Value::nil(), one->className(), nullptr, nullptr, std::move(one));
  }
  return entries;
}

std::optional<Operand> dictionaryMember(Runtime& rt, Position at, const Operand& self,
                                        const std::string& name, const Args& a) {
  if (self.type == "DictionaryEntry" || self.type == "Pair") {
    const bool entry = self.type == "DictionaryEntry";
    // The key member (Key or Left) is tried first, then the value member (Value or Right).
    for (const bool key : {true, false}) {
      const char* member = entry ? (key ? "Key" : "Value") : (key ? "Left" : "Right");
      if (sameName(name, member)) {
        checkCount(at, member, a, 0);
        // The Nil check comes after the argument count, so a wrong count is reported even on a Nil
        // entry.
        const Dictionary& d = dictionaryOf(at, self, name);
        return key ? d.entries[0].key : d.entries[0].value;
      }
    }
    // self has already matched as an entry or a Pair, so an unknown name is an error rather than
    // nullopt.
    throw ScriptError(at, self.type + " has no property or method " + name);
  }
  if (self.type != "Dictionary") return std::nullopt;
  // A matching name with the wrong argument count throws here instead of being tried as another
  // member.
  auto is = [&](const char* member, size_t count) {
    if (!sameName(member, name)) return false;
    checkCount(at, member, a, count);
    return true;
  };
  const auto variant = [&](const Operand& o) { return rt.convert(at, o, TypeId::Variant); };
  if (is("Value", 1)) {
    const Dictionary::Entry* e = entryOf(at, dictionaryOf(at, self, "Value"), a[0]);
    if (!e) keyNotFound(at, a[0], rt);
    return e->value;
  }
  if (is("Lookup", 2)) {
    const Dictionary::Entry* e = entryOf(at, dictionaryOf(at, self, "Lookup"), a[0]);
    // A found value is returned as stored, and the default is converted to a Variant only when the
    // key is missing.
    return e ? e->value : variant(a[1]);
  }
  if (is("HasKey", 1))
    return Operand::of(host::Value(entryOf(at, dictionaryOf(at, self, "HasKey"), a[0]) != nullptr));
  if (is("Count", 0) || is("KeyCount", 0))
    return Operand::of(
        host::Value(static_cast<XojoInteger>(dictionaryOf(at, self, name).entries.size())));
  if (is("Key", 1)) {
    const Dictionary& d = dictionaryOf(at, self, "Key");
    const XojoInteger i = rt.convert(at, a[0], TypeId::Integer).value.asInteger();
    // Indexes follow insertion order; an empty Dictionary reports "outside 0 to -1".
    if (i < 0 || i >= static_cast<XojoInteger>(d.entries.size()))
      throw raised(at, "OutOfBoundsException",
                   "key " + std::to_string(i) + " is outside 0 to " +
                       std::to_string(static_cast<XojoInteger>(d.entries.size()) - 1));
    return d.entries[static_cast<size_t>(i)].key;
  }
  if (is("Keys", 0)) return listOf(rt, at, dictionaryOf(at, self, "Keys"), true);
  if (is("Values", 0)) return listOf(rt, at, dictionaryOf(at, self, "Values"), false);
  if (is("Remove", 1)) {
    Dictionary& d = dictionaryOf(at, self, "Remove");
    const auto place = d.places.find(identity(at, a[0]));
    if (place == d.places.end()) keyNotFound(at, a[0], rt);
    const size_t removed = place->second;
    // Erasing shifts every later entry down by one, so each index above the removed one is
    // lowered. For example, with a, b and c at 0, 1 and 2, removing b moves c's place from 2 to 1.
    d.entries.erase(d.entries.begin() + static_cast<ptrdiff_t>(removed));
    d.places.erase(place);
    for (auto& [key, index] : d.places)
      if (index > removed) --index;
    return Operand{};
  }
  if (is("RemoveAll", 0)) {
    Dictionary& d = dictionaryOf(at, self, "RemoveAll");
    // Both containers are cleared together, so no stale index is left in places.
    d.entries.clear();
    d.places.clear();
    return Operand{};
  }
  throw ScriptError(at, "Dictionary has no property or method " + name);
}

bool assignDictionaryMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                            const Args& args, const Operand& value) {
  if (self.type != "Dictionary") return false;
  if (!sameName(name, "Value")) throw ScriptError(at, "Dictionary." + name + " cannot be assigned");
  checkCount(at, "Value", args, 1);
  Dictionary& d = dictionaryOf(at, self, "Value");
  // The identity is taken first, so a key that cannot be one (such as an array) throws before
  // anything changes.
  const std::string id = identity(at, args[0]);
  Operand v = rt.convert(at, value, TypeId::Variant);
  // The self-holding check runs for replacements as well as new keys, because either could close a
  // cycle.
  if (v.dictionary && reaches(v.dictionary.get(), &d))
    throw raised(at, "UnsupportedOperationException", "a Dictionary cannot hold itself");
  if (const auto place = d.places.find(id); place != d.places.end()) {
    // An existing key keeps its stored key and its position; only the value is replaced.
    d.entries[place->second].value = std::move(v);
    return true;
  }
  // A Dictionary may hold as many entries as an array elements.
  if (const size_t most = rt.resources().arrayElements; d.entries.size() >= most)
    throw raised(at, "OutOfMemoryException",
                 "a Dictionary of " + std::to_string(d.entries.size() + 1) +
                     " entries is more than the " + std::to_string(most) + " allowed");
  // The new entry's index is entries.size() - 1 after the push, which places records for its
  // identity.
  d.entries.push_back({rt.convert(at, args[0], TypeId::Variant), std::move(v)});
  d.places.emplace(id, d.entries.size() - 1);
  return true;
}

} // namespace script
