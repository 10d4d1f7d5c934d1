// The variables and constants in scope, by name, as the check and the run both keep them: each
// block adds its own at the end and drops them when it ends, the latest of a name hides the ones
// before it, and names match without regard to ASCII case. Finding a name costs the same however
// many are declared: a long list is indexed by name, a short one is searched, which is faster
// than hashing the few names a method's frame holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer.h"

namespace script {

struct Name;

// Hashes a name as sameName compares it.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    size_t h = 14695981039346656037u; // FNV-1a over the letters in lower case
    for (char c : name) {
      h ^= static_cast<unsigned char>(asciiLower(c));
      h *= 1099511628211u;
    }
    return h;
  }
};
struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

// Orders names as their lower-case spellings order, so that a map keyed by them finds a name in
// any case without making its lower-case copy.
struct FoldedLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(asciiLower(x)) < static_cast<unsigned char>(asciiLower(y));
    });
  }
};

template <class T> class NameTable {
public:
  struct Entry {
    std::string name;
    T value;
    // The declaration in the script that made it, if one did: a variable's identity, by which
    // the run takes the place the check found for a name.
    const Name* declaredBy = nullptr;
  };

  void add(std::string name, T value, const Name* declaredBy = nullptr) {
    const bool wasIndexed = indexed();
    entries_.push_back({std::move(name), std::move(value), declaredBy});
    if (wasIndexed)
      index_[entries_.back().name].push_back(entries_.size() - 1);
    else if (indexed())
      for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].name].push_back(i);
  }

  // The latest entry of `name`; null when there is none.
  const Entry* find(std::string_view name) const {
    if (indexed()) {
      const auto found = index_.find(name);
      return found == index_.end() ? nullptr : &entries_[found->second.back()];
    }
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
      if (sameName(e->name, name)) return &*e;
    return nullptr;
  }
  Entry* find(std::string_view name) {
    return const_cast<Entry*>(static_cast<const NameTable&>(*this).find(name));
  }

  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // The place of `e`, an entry of this table, in the order added.
  size_t placeOf(const Entry& e) const { return static_cast<size_t>(&e - entries_.data()); }

  // The entry at `place` made by `declaredBy` from now on, as when its declaration moves.
  void redeclare(size_t place, const Name* declaredBy) { entries_[place].declaredBy = declaredBy; }

  // Drops the entries added after the table had `mark` of them.
  void truncate(size_t mark) {
    while (entries_.size() > mark) {
      if (indexed()) {
        const auto found = index_.find(entries_.back().name);
        found->second.pop_back();
        if (found->second.empty()) index_.erase(found);
      }
      entries_.pop_back();
    }
    if (entries_.size() <= kSearched) index_.clear();
  }

private:
  static constexpr size_t kSearched = 16;
  bool indexed() const { return entries_.size() > kSearched; }

  std::vector<Entry> entries_;
  // Where each name stands in entries_, in the order added.
  std::unordered_map<std::string, std::vector<size_t>, FoldedHash, FoldedEqual> index_;
};

} // namespace script
