/*
 * Reads a polygonal operand in one of two ways. If the trimmed text is nothing but hex digits, it
 * is read as hexadecimal well-known binary; otherwise it is read as well-known text. Either way,
 * every ring is appended to one list in the order it appears. Both readers walk the input once
 * with a cursor and an ok_ flag: after a failure, later steps see the flag and stop, or read
 * zeros. read() then turns the flag into a refusal with no rings. Input left over after a complete
 * geometry is also a failure, so a reading takes the whole input or nothing.
 */
#include "wkt_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace regions::checks {

namespace {

class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Refusals about the kind of geometry come back before any parsing and without the "malformed
  // text" prefix. Every parse failure comes back as that prefix plus the first reason recorded.
  WktReading read() {
    const std::string type = word();
    if (type.empty()) return refuse("malformed text: no geometry type");
    if (type != "POLYGON" && type != "MULTIPOLYGON") return refuse(type + ", not polygonal");
    // peekWord does not consume. "POLYGON Z((" is refused as "POLYGON Z, not in the plane",
    // "POLYGON EMPTY" leaves EMPTY for empty() below, and "POLYGON((" peeks an empty word.
    const std::string dimension = peekWord();
    if (!dimension.empty() && dimension != "EMPTY")
      return refuse(type + " " + dimension + ", not in the plane");
    if (!empty()) {
      if (type == "POLYGON")
        polygon();
      else
        list([this] {
          // Each member of a multipolygon may itself be EMPTY. A member written "()" reaches
          // polygon() and adds no ring, as in the test's "(())".
          if (!empty()) polygon();
        });
    }
    skipSpace();
    // Trailing text fails only if nothing failed before, so the first reason is the one reported.
    if (ok_ && at_ != text_.size()) fail("text after the geometry");
    if (!ok_) return refuse("malformed text: " + why_);
    return {std::move(rings_), {}};
  }

private:
  WktReading refuse(std::string why) { return {{}, std::move(why)}; }
  // Only the first failure's reason is kept; later failures just keep ok_ false.
  void fail(const char* why) {
    if (ok_) why_ = why;
    ok_ = false;
  }

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Upper-cases the run of letters, so keywords match in any case, as " polygon (" does in the
  // tests.
  std::string peekWord() {
    skipSpace();
    std::string w;
    for (size_t i = at_; i < text_.size() && std::isalpha(static_cast<unsigned char>(text_[i]));
         ++i)
      w += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[i])));
    return w;
  }
  std::string word() {
    std::string w = peekWord();
    at_ += w.size();
    return w;
  }
  // Consumes EMPTY only when it is the next word; any other word is left in place.
  bool empty() {
    if (peekWord() != "EMPTY") return false;
    word();
    return true;
  }
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // ( item , item ... ), or () as Boost writes an empty one.
  template <class Item> void list(Item item) {
    // The loop ends at the first missing comma. So in "(0 0 1,...", the third number, standing
    // where a comma or ) belongs, fails with "no )".
    if (!take('(')) return fail("no (");
    if (take(')')) return;
    do item();
    while (ok_ && take(','));
    if (ok_ && !take(')')) fail("no )");
  }

  void polygon() {
    list([this] { ring(); });
  }

  void ring() {
    // An EMPTY ring adds nothing, and neither does a ring written "()" or one whose coordinates
    // failed to parse.
    if (empty()) return;
    Ring corners;
    list([&] {
      const double x = number(), y = number();
      // A corner is kept only when both of its numbers parsed.
      if (ok_) corners.push_back({x, y});
    });
    if (!ok_ || corners.empty()) return;
    // Drops the last corner only when it repeats the first exactly. An open ring keeps all its
    // corners, and a one-corner ring stays as it is.
    if (corners.size() > 1 && corners.front().x == corners.back().x &&
        corners.front().y == corners.back().y)
      corners.pop_back();
    rings_.push_back(std::move(corners));
  }

  double number() {
    skipSpace();
    // text_ is an owned string, so strtod stops at its terminator. strtod takes signs, leading
    // dots and exponents such as "-1.5e1", ".5" and "3E-1".
    const char* start = text_.c_str() + at_;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // A value out of range such as 1e999 comes back from strtod as infinity and is refused here,
    // as are infinity and NaN spelled out.
    if (end == start || !std::isfinite(value)) {
      fail("no finite number");
      return 0;
    }
    at_ += static_cast<size_t>(end - start);
    return value;
  }

  std::string text_; // null-terminated, for strtod
  size_t at_ = 0;
  bool ok_ = true;
  std::string why_;
  std::vector<Ring> rings_;
};

// Well-known binary written in hexadecimal, as some of GEOS's cases give their operands.
class HexReader {
public:
  explicit HexReader(std::string_view hex) : hex_(hex) {}

  // Type 3 reads one polygon. Type 6 reads a count and then that many members, each with its own
  // header and so its own byte order, and each must be type 3.
  WktReading read() {
    const uint32_t type = header();
    if (ok_ && type == 3)
      polygon();
    else if (ok_ && type == 6) {
      for (uint32_t n = count(); ok_ && n > 0; --n)
        if (header() == 3)
          polygon();
        else
          fail();
    } else if (ok_)
      return {{}, "binary geometry of type " + std::to_string(type) + ", not polygonal"};
    if (ok_ && at_ != hex_.size()) fail();
    if (!ok_) return {{}, "malformed binary geometry"};
    return {std::move(rings_), {}};
  }

private:
  void fail() { ok_ = false; }

  // Takes two hex digits per byte. Running past the end fails and yields 0, so input that is cut
  // short reads zeros until read() checks ok_.
  uint64_t byte() {
    if (at_ + 2 > hex_.size()) {
      fail();
      return 0;
    }
    const uint64_t value = std::stoul(std::string(hex_.substr(at_, 2)), nullptr, 16);
    at_ += 2;
    return value;
  }
  uint64_t word(int bytes) {
    uint64_t value = 0;
    // Little-endian puts byte i at bit 8*i; big-endian reverses the order. With bytes 03 00 00 00,
    // a little-endian word(4) is 3 and a big-endian one is 0x03000000.
    for (int i = 0; i < bytes; ++i) value |= byte() << 8 * (littleEndian_ ? i : bytes - 1 - i);
    return value;
  }
  uint32_t count() {
    const uint64_t n = word(4);
    if (n > hex_.size()) fail(); // more items than the text has digits
    return static_cast<uint32_t>(n);
  }
  // The byte order, then the geometry type, and a reference system's number where a flag says
  // one follows (PostGIS's extension); one with a flag for z or m comes back as none.
  uint32_t header() {
    littleEndian_ = byte() == 1;
    uint64_t type = word(4);
    if (type & 0x20000000) {
      // The reference system's number is read and discarded.
      word(4);
      type &= ~uint64_t{0x20000000};
    }
    return type > 0xffff ? 0 : static_cast<uint32_t>(type);
  }
  void polygon() {
    for (uint32_t rings = count(); ok_ && rings > 0; --rings) {
      Ring corners(count());
      for (geo::Point& p : corners) {
        const uint64_t x = word(8), y = word(8);
        // Each corner's two 8-byte words are copied bit for bit into the doubles.
        std::memcpy(&p.x, &x, 8);
        std::memcpy(&p.y, &y, 8);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail();
      }
      if (corners.size() > 1 && corners.front().x == corners.back().x &&
          corners.front().y == corners.back().y)
        corners.pop_back();
      // A ring with a non-finite coordinate, or with no corners, is not kept.
      if (ok_ && !corners.empty()) rings_.push_back(std::move(corners));
    }
  }

  std::string_view hex_;
  size_t at_ = 0;
  bool ok_ = true;
  bool littleEndian_ = true;
  std::vector<Ring> rings_;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool isHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c));
  });
}

} // namespace

WktReading readPolygonal(std::string_view text) {
  const std::string_view t = trimmed(text);
  // Text such as "POLYGON(" fails isHex at its first letter outside a to f. Empty text is not hex
  // either, and Reader refuses it as having no geometry type.
  return isHex(t) ? HexReader(t).read() : Reader(t).read();
}

} // namespace regions::checks
