// The reader of the peers' operands, on texts written by hand: what it reads must be every ring
// with its corners, or the peers' cases would silently lose pieces; what it refuses must say
// why, for the count of left pairs.
#include <gtest/gtest.h>

#include "wkt_reader.h"

namespace {

using regions::checks::readPolygonal;
using regions::checks::Ring;

// The corners every square case expects: the closed forms lose their repeated (0 0), and the open
// form has just these four.
const Ring kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

struct Case {
  const char* name;
  const char* text;
  // Compared ring by ring and corner by corner, in order, with exact equality of coordinates.
  std::vector<Ring> rings; // when read
  // Matched with find, so "malformed" covers every parse failure whatever its specific reason. A
  // null pointer marks a case that must be read.
  const char* refused;     // a part of the reason, when refused
};

// Each binary case expects the same rings as the text case of the same shape, so both readers are
// held to one result, closing corner dropped included.
const Case kCases[] = {
    {"a polygon, its closing corner dropped", "POLYGON((0 0,4 0,4 4,0 4,0 0))", {kSquare}, nullptr},
    {"a polygon with a hole",
     " polygon ( (0 0, 4 0, 4 4, 0 4, 0 0), (1 1, 1 2, 2 2, 1 1) ) ",
     {kSquare, {{1, 1}, {1, 2}, {2, 2}}},
     nullptr},
    {"an open ring kept whole", "POLYGON((0 0,4 0,4 4,0 4))", {kSquare}, nullptr},
    {"numbers in every form",
     "POLYGON((-1.5e1 +2,.5 -0.25,3E-1 4))",
     {{{-15, 2}, {0.5, -0.25}, {0.3, 4}}},
     nullptr},
    {"a multipolygon's rings, one after the other",
     "MULTIPOLYGON(((0 0,4 0,4 4,0 4,0 0)),((5 5,6 5,6 6,5 5)))",
     {kSquare, {{5, 5}, {6, 5}, {6, 6}}},
     nullptr},
    {"empty geometries and parts",
     "MULTIPOLYGON(EMPTY,((0 0,4 0,4 4,0 4,0 0),EMPTY),(()))",
     {kSquare},
     nullptr},
    {"an empty polygon", "POLYGON EMPTY", {}, nullptr},
    {"binary, little-endian",
     "010300000001000000050000000000000000000000000000000000000000000000000010400000000000000000"
     "000000000000104000000000000010400000000000000000000000000000104000000000000000000000000000"
     "000000",
     {kSquare},
     nullptr},
    {"binary, big-endian",
     "000000000300000001000000050000000000000000000000000000000040100000000000000000000000000000"
     "401000000000000040100000000000000000000000000000401000000000000000000000000000000000000000"
     "000000",
     {kSquare},
     nullptr},
    {"binary multipolygon with a reference system",
     "0106000020E61000000200000001030000000100000005000000000000000000000000000000000000000000"
     "0000000010400000000000000000000000000000104000000000000010400000000000000000000000000000"
     "1040000000000000000000000000000000000103000000010000000400000000000000000014400000000000"
     "0014400000000000001840000000000000144000000000000018400000000000001840000000000000144000"
     "00000000001440",
     {kSquare, {{5, 5}, {6, 5}, {6, 6}}},
     nullptr},
    {"a line", "LINESTRING(0 0,1 1)", {}, "LINESTRING, not polygonal"},
    {"a binary line",
     "01020000000200000000000000000000000000000000000000000000000000F03F000000000000F03F",
     {},
     "type 2, not polygonal"},
    {"a polygon with heights", "POLYGON Z((0 0 1,4 0 1,4 4 1,0 0 1))", {}, "not in the plane"},
    {"three numbers a corner", "POLYGON((0 0 1,4 0 1,4 4 1,0 0 1))", {}, "malformed"},
    {"rings without a comma", "POLYGON((0 0,4 0,4 4,0 0)(1 1,2 1,2 2,1 1))", {}, "malformed"},
    {"a missing parenthesis", "POLYGON((0 0,4 0,4 4,0 0)", {}, "malformed"},
    {"a number missing", "POLYGON((0 0,4 0,4, 4,0 0))", {}, "malformed"},
    {"a coordinate too large", "POLYGON((0 0,4 0,1e999 4,0 0))", {}, "malformed"},
    {"binary cut short", "0103000000010000000500000000000000", {}, "malformed"},
};

TEST(PeerOperandReader, ReadsRingsOrSaysWhyNot) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto reading = readPolygonal(c.text);
    // A refused case checks only its reason; its rings are not compared.
    if (c.refused) {
      EXPECT_NE(reading.refused.find(c.refused), std::string::npos) << reading.refused;
      continue;
    }
    // An empty reason is what marks a successful reading.
    EXPECT_EQ(reading.refused, "");
    // ASSERT_EQ returns from the whole test body, so a ring count mismatch also skips every later
    // case in kCases. It must hold before the rings are indexed.
    ASSERT_EQ(reading.rings.size(), c.rings.size());
    for (size_t k = 0; k < c.rings.size(); ++k) {
      ASSERT_EQ(reading.rings[k].size(), c.rings[k].size()) << "ring " << k;
      for (size_t i = 0; i < c.rings[k].size(); ++i) {
        // Exact comparison, with no tolerance: ".5" must read as the same double as the literal
        // 0.5.
        EXPECT_EQ(reading.rings[k][i].x, c.rings[k][i].x) << "ring " << k << " corner " << i;
        EXPECT_EQ(reading.rings[k][i].y, c.rings[k][i].y) << "ring " << k << " corner " << i;
      }
    }
  }
}

} // namespace
