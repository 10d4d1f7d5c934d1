#include "text.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace script {

namespace {

bool startsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte where character `n` (from 0) starts; the length of `s` past its end.
size_t offsetOf(std::string_view s, int64_t n) {
  if (n <= 0) return 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (startsCharacter(s[i]) && n-- == 0) return i;
  return s.size();
}

char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The byte offset of the first `target` at or after byte `from`, ignoring ASCII case; npos when
// there is none.
size_t locate(std::string_view s, std::string_view target, size_t from) {
  if (target.empty() || from > s.size()) return std::string_view::npos;
  const auto found =
      std::search(s.begin() + static_cast<ptrdiff_t>(from), s.end(), target.begin(), target.end(),
                  [](char a, char b) { return folded(a) == folded(b); });
  return found == s.end() ? std::string_view::npos : static_cast<size_t>(found - s.begin());
}

} // namespace

int64_t characters(std::string_view s) {
  return std::ranges::count_if(s, startsCharacter);
}

std::string slice(std::string_view s, int64_t first, int64_t count) {
  if (count <= 0) return "";
  const size_t from = offsetOf(s, first);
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

std::string ascii(std::string s, int (*change)(int)) {
  std::ranges::transform(s, s.begin(), [&](unsigned char c) {
    return c < 0x80 ? static_cast<char>(change(c)) : static_cast<char>(c);
  });
  return s;
}

int64_t indexOf(std::string_view s, std::string_view target, int64_t start) {
  const size_t at = locate(s, target, offsetOf(s, std::max<int64_t>(start, 0)));
  return at == std::string_view::npos ? -1 : characters(s.substr(0, at));
}

std::string replaced(std::string_view s, std::string_view target, std::string_view replacement,
                     bool all) {
  std::string result;
  size_t from = 0;
  for (size_t at; (at = locate(s, target, from)) != std::string_view::npos;) {
    result.append(s.substr(from, at - from)).append(replacement);
    from = at + target.size();
    if (!all) break;
  }
  return result.append(s.substr(from));
}

size_t occurrences(std::string_view s, std::string_view target) {
  if (target.empty()) return static_cast<size_t>(characters(s));
  size_t count = 0;
  for (size_t at = locate(s, target, 0); at != std::string_view::npos;
       at = locate(s, target, at + target.size()))
    ++count;
  return count;
}

std::string field(std::string_view s, std::string_view delimiter, int64_t n) {
  if (n < 1) return "";
  if (delimiter.empty()) return slice(s, n - 1, 1);
  size_t from = 0;
  for (; n > 1; --n) {
    const size_t at = locate(s, delimiter, from);
    if (at == std::string_view::npos) return "";
    from = at + delimiter.size();
  }
  return std::string(s.substr(from, locate(s, delimiter, from) - from));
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
  for (size_t at; (at = locate(s, delimiter, from)) != std::string_view::npos;) {
    parts.emplace_back(s.substr(from, at - from));
    from = at + delimiter.size();
  }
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
  const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1) return lead; // ASCII, or a stray byte taken as it is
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
  auto bits = static_cast<uint64_t>(n);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits);
  return text;
}

} // namespace script
