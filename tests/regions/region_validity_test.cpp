// The tests' own check of the simple-features rules, on regions written by hand: each rule
// broken alone, and valid regions close to breaking one (outlines meeting at single points).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "region_validity.h"

namespace {

using regions::RegionFData;
using regions::RegionOutline;

// A hand-written outline and its kind; the corners are handed to the checker in exactly this
// order, so a case can make an outline run the wrong way for its kind.
struct Ring {
  std::vector<geo::Point> corners;
  bool hole;
};

// Counter-clockwise on a y-down screen: an outer outline.
Ring square(double left, double top, double right, double bottom) {
  // The corners go down the left side and back up the right, e.g. square(0, 0, 4, 4) gives (0,0),
  // (0,4), (4,4), (4,0).
  return {{{left, top}, {left, bottom}, {right, bottom}, {right, top}}, false};
}
// Reversing the corners turns the outline the other way, as a hole must run.
Ring holeOf(Ring r) {
  std::reverse(r.corners.begin(), r.corners.end());
  r.hole = true;
  return r;
}
// Corners are kept as given, with no turning, so cases can break the turn and corner rules on
// purpose.
Ring outer(std::vector<geo::Point> corners) {
  return {std::move(corners), false};
}
Ring hole(std::vector<geo::Point> corners) {
  return {std::move(corners), true};
}

// Lays the rings out flat, as the checker reads a region: each record holds its first corner's
// index, its corner count and 1 for a hole. A square and its hole give records {0, 4, 0} and {4,
// 4, 1} over 8 corners.
std::vector<std::string> faultsOf(const std::vector<Ring>& rings) {
  std::vector<RegionOutline> records;
  std::vector<geo::Point> corners;
  for (const Ring& r : rings) {
    // The first index must be taken before this ring's corners are appended.
    records.push_back({static_cast<int64_t>(corners.size()), static_cast<int64_t>(r.corners.size()),
                       r.hole ? 1 : 0});
    corners.insert(corners.end(), r.corners.begin(), r.corners.end());
  }
  // The region points into the local vectors, so it is good only for the call below. It holds no
  // triangles.
  RegionFData data{static_cast<int64_t>(records.size()),
                   static_cast<int64_t>(corners.size()),
                   records.data(),
                   corners.data(),
                   0,
                   nullptr};
  return regions::checks::validityFaults(data);
}

struct Case {
  const char* name;
  std::vector<Ring> rings;
  // Matched as a substring, so a case need not spell out the whole message.
  const char* fault; // a part of one fault's text; null for a valid region
};

// The valid cases come first, each close to breaking a rule; the rest break one rule each.
const Case kCases[] = {
    {"a square", {square(0, 0, 4, 4)}, nullptr},
    {"a square with a hole", {square(0, 0, 10, 10), holeOf(square(2, 2, 4, 4))}, nullptr},
    {"a hole's corner on its outline's edge",
     {square(0, 0, 10, 10), hole({{0, 5}, {3, 4}, {3, 6}})},
     nullptr},
    {"squares meeting at a corner", {square(0, 0, 2, 2), square(2, 2, 4, 4)}, nullptr},
    {"a piece inside a hole",
     {square(0, 0, 10, 10), holeOf(square(2, 2, 8, 8)), square(4, 4, 6, 6)},
     nullptr},
    {"holes meeting at a corner",
     {square(0, 0, 10, 10), holeOf(square(1, 1, 3, 3)), holeOf(square(3, 3, 5, 5))},
     nullptr},
    {"two corners", {outer({{0, 0}, {1, 1}})}, "has 2 corners"},
    {"a hole first", {holeOf(square(0, 0, 1, 1)), square(0, 0, 4, 4)}, "comes before"},
    {"a bow tie", {outer({{0, 0}, {0, 2}, {2, 0}, {2, 2}})}, "encloses no area"},
    {"a bow tie with area", {outer({{0, 0}, {0, 2}, {2, 0}, {3, 3}})}, "cross"},
    {"an outer outline clockwise", {outer(holeOf(square(0, 0, 4, 4)).corners)}, "runs clockwise"},
    {"a hole counter-clockwise",
     {square(0, 0, 4, 4), hole(square(1, 1, 2, 2).corners)},
     "runs counter-clockwise"},
    {"a corner repeated",
     {outer({{0, 0}, {0, 4}, {2, 2}, {4, 4}, {4, 0}, {2, 2}})},
     "repeats its corner"},
    {"a corner on an edge of its own outline",
     {outer({{0, 0}, {0, 4}, {2, 0}, {4, 4}, {4, 0}})},
     "touches itself"},
    {"a spike", {outer({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {2, 0}, {3, 0}})}, "folds back"},
    {"squares sharing an edge", {square(0, 0, 2, 2), square(2, 0, 4, 2)}, "overlap along edges"},
    {"overlapping squares", {square(0, 0, 4, 4), square(2, 2, 6, 6)}, "cross between"},
    {"outlines crossing only at corners they share",
     {square(0, 0, 4, 4), outer({{0, 0}, {1, 3}, {4, 4}, {5, -1}})},
     "cross at"},
    {"a hole outside its outline",
     {square(0, 0, 4, 4), holeOf(square(5, 5, 6, 6))},
     "lies outside"},
    {"a hole inside a hole",
     {square(0, 0, 10, 10), holeOf(square(1, 1, 9, 9)), holeOf(square(2, 2, 3, 3))},
     "inside hole"},
    {"an outline inside another", {square(0, 0, 10, 10), square(2, 2, 4, 4)}, "inside the area"},
    {"a hole meeting its outline at two points",
     {square(0, 0, 10, 10), hole({{0, 5}, {5, 3}, {10, 5}, {5, 7}})},
     "cut in two"},
    {"three holes meeting in a ring",
     {square(0, 0, 10, 10), hole({{3, 3}, {5, 1}, {7, 3}}), hole({{7, 3}, {8, 6}, {5, 7}}),
      hole({{5, 7}, {2, 6}, {3, 3}})},
     "cut in two"},
};

TEST(RegionValidity, TellsEachBrokenRule) {
  for (const Case& c : kCases) {
    // All cases run in one test, so each failure is tagged with its case's name.
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = faultsOf(c.rings);
    if (!c.fault) {
      // The streamed message is built only when the check fails, so front() is reached only when
      // there is a fault.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    // A case passes if any fault contains its text, so other faults its region also raises do no
    // harm. For example, "two corners" matches "has 2 corners".
    const bool told = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(c.fault) != std::string::npos;
    });
    EXPECT_TRUE(told) << (faults.empty() ? "no fault found" : faults.front());
  }
}

} // namespace
