#include "format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace script {

namespace {

// One character of a section: the specifier it is, or text that stands as it is.
struct Piece {
  char c;
  bool literal;
};

// The sections of `format` between its unescaped semicolons, their escapes resolved.
std::vector<std::vector<Piece>> sections(std::string_view format) {
  std::vector<std::vector<Piece>> result(1);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size())
      result.back().push_back({format[++i], true});
    else if (format[i] == ';')
      result.emplace_back();
    else
      result.back().push_back({format[i], false});
  }
  return result;
}

bool isPlaceholder(const Piece& p) {
  return !p.literal && (p.c == '#' || p.c == '0');
}

// The digits of `text` (an unsigned whole number) with a comma between each group of three.
std::string grouped(const std::string& digits) {
  std::string result;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return result;
}

// What a section asks for around its placeholders.
struct Layout {
  size_t wholeZeros = 0;                  // 0s before the decimal point
  size_t fractionZeros = 0, fraction = 0; // 0s after it, and all its placeholders
  bool point = false, thousands = false, percent = false;
  bool scientific = false, exponentSign = false;
  char exponentLetter = 'e';
  size_t exponentZeros = 0;
  bool signed_ = false; // a + or - places the sign
  size_t placeholders = 0;
  size_t exponentAt = std::string_view::npos; // the e that starts the exponent
};

Layout layoutOf(const std::vector<Piece>& section) {
  Layout l;
  bool exponent = false;
  for (size_t i = 0; i < section.size(); ++i) {
    const Piece& p = section[i];
    if (p.literal) continue;
    if (exponent) {
      if (p.c == '0') ++l.exponentZeros;
      continue;
    }
    if (isPlaceholder(p)) ++l.placeholders;
    switch (p.c) {
    case '0':
      if (l.point) {
        ++l.fractionZeros;
        ++l.fraction;
      } else {
        ++l.wholeZeros;
      }
      break;
    case '#':
      if (l.point) ++l.fraction;
      break;
    case '.':
      l.point = true;
      break;
    case ',':
      l.thousands = l.thousands || !l.point;
      break;
    case '%':
      l.percent = true;
      break;
    case 'e':
    case 'E': // after a digit: an e in the text around the number stands as it is
      if (!l.placeholders) break;
      l.scientific = exponent = true;
      l.exponentAt = i;
      l.exponentLetter = p.c;
      if (i + 1 < section.size() && !section[i + 1].literal &&
          (section[i + 1].c == '+' || section[i + 1].c == '-')) {
        l.exponentSign = section[i + 1].c == '+';
        ++i;
      }
      break;
    case '+':
    case '-':
      l.signed_ = true;
      break;
    default:
      break;
    }
  }
  return l;
}

// |value| in the placeholders of `l`, without a sign.
// `x` as printf writes it with `conversion` ("%.*f" or "%.*e").
std::string printed(const char* conversion, int precision, double x) {
  std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, conversion, precision, x)), '\0');
  std::snprintf(text.data(), text.size() + 1, conversion, precision, x);
  return text;
}

std::string digits(double magnitude, const Layout& l) {
  const int precision = static_cast<int>(l.fraction);
  int exponent = 0;
  std::string number;
  if (l.scientific) { // printf finds the exponent, also of the smallest numbers
    number = printed("%.*e", precision, magnitude);
    const size_t letter = number.find('e');
    exponent = std::atoi(number.c_str() + letter + 1);
    number.resize(letter);
  } else {
    number = printed("%.*f", precision, magnitude);
  }
  const size_t point = number.find('.');
  std::string whole = number.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  while (fraction.size() > l.fractionZeros && fraction.back() == '0') fraction.pop_back();
  if (whole == "0") whole.clear(); // # shows no leading zero; the 0s put it back
  if (whole.size() < l.wholeZeros) whole.insert(0, l.wholeZeros - whole.size(), '0');
  std::string text = l.thousands ? grouped(whole) : whole;
  if (l.point) text += "." + fraction;
  if (l.scientific) {
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < l.exponentZeros) e.insert(0, l.exponentZeros - e.size(), '0');
    text += l.exponentLetter;
    text += exponent < 0 ? "-" : l.exponentSign ? "+" : "";
    text += e;
  }
  return text;
}

} // namespace

std::string formatted(double value, std::string_view format) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const std::vector<std::vector<Piece>> all = sections(format);
  // A negative number in its own section shows as that section writes it, without a sign of
  // its own; so does zero in the third.
  const std::vector<Piece>* section = &all[0];
  bool ownSign = true;
  if (value < 0 && all.size() > 1) {
    section = &all[1];
    ownSign = false;
  } else if (value == 0 && all.size() > 2) {
    section = &all[2];
  }
  const Layout l = layoutOf(*section);
  const double magnitude = std::fabs(value) * (l.percent ? 100 : 1);
  if (std::isinf(magnitude)) return value < 0 ? "-INF" : "INF"; // a percentage past a Double
  const std::string number = digits(magnitude, l);
  const bool negative =
      value < 0 && ownSign && number.find_first_not_of("0.,e+-E") != std::string::npos;
  std::string text;
  bool placed = false, exponent = false;
  for (size_t i = 0; i < section->size(); ++i) {
    const Piece& p = (*section)[i];
    if (p.literal) {
      text += p.c;
    } else if (exponent) {
      continue; // written with the number
    } else if (isPlaceholder(p) || p.c == '.' || p.c == ',' || i == l.exponentAt) {
      if (!placed) {
        if (negative && !l.signed_) text += '-';
        text += number;
        placed = true;
      }
      exponent = i == l.exponentAt;
    } else if (p.c == '+') {
      text += negative ? '-' : '+';
    } else if (p.c == '-') {
      if (negative) text += '-';
    } else {
      text += p.c; // %, brackets, letters and the rest stand as they are
    }
  }
  return text; // a section without placeholders is its text alone
}

std::optional<double> wholeNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, last + 1 - first);
  if (text[0] == '+') text.remove_prefix(1);
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return d;
}

} // namespace script
