/*
 * Implements the language's string functions over UTF-8, counting and indexing by characters,
 * where each byte that is not 10xxxxxx starts one. Case changes and caseless matching decode with
 * utf8proc; a byte starting no valid sequence passes through unchanged and matches only itself.
 * Search, replacement, counting and splitting share locate(), whose matches may span a different
 * number of bytes than the target.
 */
#include "text.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>

#include <utf8proc.h>

#include "lexer.h"

namespace script {

namespace {

// A 10xxxxxx byte continues a sequence; any other byte, a stray one too, begins a character.
bool startsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte where character `n` (from 0) starts; the length of `s` past its end.
size_t offsetOf(std::string_view s, int64_t n) {
  // Example: in "aéb" (é is two bytes), n = 2 passes the starts at bytes 0 and 1, skips the
  // continuation at 2 and returns 3.
  if (n <= 0) return 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (startsCharacter(s[i]) && n-- == 0) return i;
  return s.size();
}

// One character of `s` at byte `i`: its code point and its length in bytes. A byte that starts
// no valid sequence stands for itself, as a negative number that no code point equals.
struct Decoded {
  int32_t codePoint;
  size_t bytes;
};
Decoded decodeAt(std::string_view s, size_t i) {
  utf8proc_int32_t c = 0;
  const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(&s[i]),
                                              static_cast<utf8proc_ssize_t>(s.size() - i), &c);
  // A byte b that starts nothing becomes -b - 1, so 0x00 gives -1 and 0xFF gives -256: each stray
  // byte gets its own negative value and is consumed alone.
  if (n <= 0) return {-static_cast<int32_t>(static_cast<unsigned char>(s[i])) - 1, 1};
  return {c, static_cast<size_t>(n)};
}

// A character as a search that ignores case compares it.
int32_t caseless(int32_t c) {
  // Upper-casing first lets lower forms meet: final ς and σ both become Σ, then σ.
  return c < 0 ? c : utf8proc_tolower(utf8proc_toupper(c));
}

// `s` with each character mapped by `change`; a byte of no valid sequence is kept.
std::string mapped(std::string_view s, utf8proc_int32_t (*change)(utf8proc_int32_t)) {
  std::string result;
  result.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    if (d.codePoint < 0) {
      result += s[i];
    } else {
      utf8proc_uint8_t encoded[4];
      const utf8proc_ssize_t n = utf8proc_encode_char(change(d.codePoint), encoded);
      result.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(n));
    }
    i += d.bytes;
  }
  return result;
}

// The bytes [start, end) of the first `target` at or after byte `from`, comparing characters
// as caseless() does: a match may differ from `target` in length (the Kelvin sign is a k).
struct Span {
  size_t start, end;
};
constexpr Span kNowhere{std::string_view::npos, std::string_view::npos};
Span locate(std::string_view s, std::string_view target, size_t from) {
  // An empty target is never found, so indexOf gives -1 and replaced keeps the text.
  if (target.empty() || from > s.size()) return kNowhere;
  for (size_t i = from; i < s.size();
       i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : decodeAt(s, i).bytes) {
    size_t j = i, k = 0;
    while (k < target.size() && j < s.size()) {
      // Two ASCII characters, the commonest, compare as their lower cases, as caseless() would.
      if (static_cast<unsigned char>(s[j]) < 0x80 && static_cast<unsigned char>(target[k]) < 0x80) {
        if (asciiLower(s[j]) != asciiLower(target[k])) break;
        ++j;
        ++k;
        continue;
      }
      const Decoded a = decodeAt(s, j), b = decodeAt(target, k);
      if (caseless(a.codePoint) != caseless(b.codePoint)) break;
      j += a.bytes;
      k += b.bytes;
    }
    // Only a whole target counts; reaching the end of `s` first leaves k short. The match ends at
    // j, not necessarily i + target.size().
    if (k == target.size()) return {i, j};
  }
  return kNowhere;
}

} // namespace

int64_t characters(std::string_view s) {
  return std::ranges::count_if(s, startsCharacter);
}

std::string slice(std::string_view s, int64_t first, int64_t count) {
  if (count <= 0) return "";
  const size_t from = offsetOf(s, first);
  // Saturates instead of overflowing; a huge count just reaches the end. Example: slice("aéb", 1,
  // 1) takes bytes 1 to 3, "é".
  const int64_t last = first > std::numeric_limits<int64_t>::max() - count
                           ? std::numeric_limits<int64_t>::max()
                           : first + count;
  return std::string(s.substr(from, offsetOf(s, last) - from));
}

std::string right(std::string_view s, int64_t count) {
  const int64_t n = characters(s);
  if (count <= 0) return "";
  return count >= n ? std::string(s) : slice(s, n - count, count);
}

std::string uppercase(std::string_view s) {
  return mapped(s, utf8proc_toupper);
}

std::string lowercase(std::string_view s) {
  return mapped(s, utf8proc_tolower);
}

std::string titlecase(std::string_view s) {
  std::string result;
  result.reserve(s.size());
  bool wordStart = true;
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    // utf8proc numbers the letter categories Lu, Ll, Lt, Lm and Lo in a row, so this range means
    // any letter.
    const bool letter = d.codePoint >= 0 &&
                        utf8proc_category(d.codePoint) >= UTF8PROC_CATEGORY_LU &&
                        utf8proc_category(d.codePoint) <= UTF8PROC_CATEGORY_LO;
    if (d.codePoint < 0) {
      result += s[i];
    } else {
      utf8proc_uint8_t encoded[4];
      const utf8proc_int32_t c = !letter     ? d.codePoint
                                 : wordStart ? utf8proc_totitle(d.codePoint)
                                             : utf8proc_tolower(d.codePoint);
      result.append(reinterpret_cast<const char*>(encoded),
                    static_cast<size_t>(utf8proc_encode_char(c, encoded)));
    }
    // A word starts only after a space, tab, line end, hyphen or stray byte, so "o'neil-smith"
    // becomes "O'neil-Smith" and "3rd" stays "3rd".
    wordStart = !letter && (d.codePoint < 0 || d.codePoint == ' ' || d.codePoint == '\t' ||
                            d.codePoint == '\n' || d.codePoint == '\r' || d.codePoint == '-');
    i += d.bytes;
  }
  return result;
}

std::string comparable(std::string_view s) {
  if (std::ranges::all_of(s, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string ascii(s); // most text: folded without utf8proc's tables and allocations
    for (char& c : ascii)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ascii;
  }
  utf8proc_uint8_t* folded = nullptr;
  // Composition with case folding makes a decomposed "é" (e plus combining accent) equal the
  // precomposed one.
  const utf8proc_ssize_t n = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(s.data()), static_cast<utf8proc_ssize_t>(s.size()),
      &folded,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(folded, &std::free);
  if (n >= 0) return std::string(reinterpret_cast<const char*>(folded), static_cast<size_t>(n));
  if (n == UTF8PROC_ERROR_NOMEM) throw std::bad_alloc();
  // Any other error means invalid UTF-8: each character is folded by caseless() and stray bytes
  // are kept.
  return mapped(s, [](utf8proc_int32_t c) { return caseless(c); }); // not valid UTF-8
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
  return comparable(a).compare(comparable(b));
}

int64_t indexOf(std::string_view s, std::string_view target, int64_t start) {
  // A negative start searches from the beginning. Example: indexOf("aéb", "B", 0) matches at byte
  // 3, character 2.
  const size_t at = locate(s, target, offsetOf(s, std::max<int64_t>(start, 0))).start;
  return at == std::string_view::npos ? -1 : characters(s.substr(0, at));
}

std::string replaced(std::string_view s, std::string_view target, std::string_view replacement,
                     bool all) {
  std::string result;
  size_t from = 0;
  for (Span at; (at = locate(s, target, from)).start != std::string_view::npos;) {
    result.append(s.substr(from, at.start - from)).append(replacement);
    // Searching resumes in `s` after the matched bytes, never inside the replacement, so replacing
    // "a" with "aa" ends.
    from = at.end;
    if (!all) break;
  }
  return result.append(s.substr(from));
}

size_t occurrences(std::string_view s, std::string_view target) {
  // An empty target counts characters, though locate() never finds one.
  if (target.empty()) return static_cast<size_t>(characters(s));
  size_t count = 0;
  // Matches never overlap: "aa" occurs once in "aaa".
  for (Span at = locate(s, target, 0); at.start != std::string_view::npos;
       at = locate(s, target, at.end))
    ++count;
  return count;
}

std::string field(std::string_view s, std::string_view delimiter, int64_t n) {
  if (n < 1) return "";
  if (delimiter.empty()) return slice(s, n - 1, 1);
  size_t from = 0;
  for (; n > 1; --n) {
    const Span at = locate(s, delimiter, from);
    if (at.start == std::string_view::npos) return "";
    from = at.end;
  }
  // For the last field the search fails and npos - from, as a length, takes the rest. Example:
  // field("a,b,c", ",", 3) gives "c"; n = 4 gives "".
  return std::string(s.substr(from, locate(s, delimiter, from).start - from));
}

std::vector<std::string> fields(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> parts;
  if (delimiter.empty()) {
    for (size_t i = 0; i < s.size();) {
      size_t next = i + 1;
      while (next < s.size() && !startsCharacter(s[next])) ++next;
      parts.emplace_back(s.substr(i, next - i));
      i = next;
    }
    return parts;
  }
  size_t from = 0;
  for (Span at; (at = locate(s, delimiter, from)).start != std::string_view::npos;) {
    parts.emplace_back(s.substr(from, at.start - from));
    from = at.end;
  }
  // The text after the last delimiter is always a field: "" gives one empty field, "a,,b" gives
  // "a", "", "b".
  parts.emplace_back(s.substr(from));
  return parts;
}

std::string trimmed(std::string_view s, bool start, bool end, std::string_view set) {
  // Each character of the set may be several bytes: trim whole characters only.
  const std::vector<std::string> trimmable = fields(set.empty() ? " \t\r\n" : set, "");
  const auto trims = [&](std::string_view at, bool fromStart) -> size_t {
    for (const std::string& c : trimmable)
      if (fromStart ? at.starts_with(c) : at.ends_with(c)) return c.size();
    return 0;
  };
  // Repeats while any character of the set lies at that end; the first one in the set that matches
  // is removed.
  while (start && !s.empty())
    if (const size_t n = trims(s, true))
      s.remove_prefix(n);
    else
      break;
  while (end && !s.empty())
    if (const size_t n = trims(s, false))
      s.remove_suffix(n);
    else
      break;
  return std::string(s);
}

std::string character(int64_t c) {
  // Negatives, values past U+10FFFF and surrogates give "" rather than invalid bytes.
  if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return "";
  const auto u = static_cast<uint32_t>(c);
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | u >> 6);
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += static_cast<char>(0xE0 | u >> 12);
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | u >> 18);
    s += static_cast<char>(0x80 | (u >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

int64_t codePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto lead = static_cast<unsigned char>(s[0]);
  // The length comes from the lead byte's high bits; a continuation byte found first counts as
  // length 1.
  const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1) return lead; // ASCII, or a stray byte taken as it is
  // The lead keeps 5, 4 or 3 bits for lengths 2, 3, 4. Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
  int64_t c = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= s.size() || startsCharacter(s[static_cast<size_t>(i)]))
      return lead; // a sequence cut short
    c = c << 6 | (static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0x3F);
  }
  return c;
}

std::string hexadecimal(int64_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Negatives show their 64-bit two's complement, so -1 gives sixteen F's; the do-while makes 0
  // give "0".
  auto bits = static_cast<uint64_t>(n);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits);
  return text;
}

} // namespace script
