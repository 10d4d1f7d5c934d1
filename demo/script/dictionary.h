// The language's Dictionary and Pair, kept by the runner. A Dictionary holds keys and values of any
// type (Variants), in the order they were first set. Keys that are Strings match without regard to
// case, as the language's = compares them; a number, a Boolean or a Color matches a key of the same
// type and value, an object the same object.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime.h"

namespace script {

struct Dictionary {
  struct Entry {
    Operand key, value; // both Variants
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> places; // by identity(key): the entry's index
  // A DictionaryEntry, what For Each gives of a Dictionary, is one of its own: its one entry a
  // copy of the Dictionary's, read with Key and Value. A Pair (left : right) is one too, its
  // entry's key and value read with Left and Right.
  enum class Kind { Dictionary, Entry, Pair } kind = Kind::Dictionary;
  static TypeId classOf(Kind kind);
  TypeId className() const { return classOf(kind); }
};

// New Dictionary, empty, or New Dictionary(key : value, ...) with the entries of the Pairs.
Operand newDictionary(Runtime& rt, Position at, const std::vector<Operand>& pairs);
// left : right.
Operand newPair(Runtime& rt, Position at, const Operand& left, const Operand& right);
// d.Value(k), d.HasKey(k), d.Lookup(k, default), d.Key(i), d.Keys, d.Values, d.Count,
// d.KeyCount, d.Remove(k), d.RemoveAll of a Dictionary operand (or of a Nil declared as one),
// e.Key, e.Value of a DictionaryEntry, and p.Left, p.Right of a Pair; nullopt when `self` is
// none of them.
std::optional<Operand> dictionaryMember(Runtime& rt, Position at, const Operand& self,
                                        const std::string& name, const std::vector<Operand>& args);
// The entries of a Dictionary operand, each a DictionaryEntry; NilObjectException for a Nil one.
std::vector<Operand> dictionaryEntries(Position at, const Operand& dictionary);
// d.Value(k) = value; false when `self` is no Dictionary operand.
bool assignDictionaryMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                            const std::vector<Operand>& args, const Operand& value);

} // namespace script
