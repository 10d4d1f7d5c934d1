// The overlay cases of Boost.Geometry and GEOS, every pair of polygonal operands run through the
// engine's union, intersection, differences and exclusive or by the even-odd rule (which reads
// well-known text's polygons as they mean, holes whichever way they run), and by the other fill
// rules too, to which the peers' rings running either way and their overlapping pieces are
// telling inputs. Each result must keep the simple-features rules, have the area worked out
// exactly apart from the engine and triangles that cover it exactly, and the areas must add up.
// Pairs with an operand that is not polygonal or not well formed are counted and left, each reason
// with its count in the test's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine_operands.h"
#include "exact_overlay_areas.h"
#include "exact_sign.h"
#include "peer_cases.h"
#include "region_validity.h"
#include "regions/engine.h"
#include "triangle_cover.h"
#include "wkt_reader.h"

namespace {

using namespace regions;
using namespace regions::checks;

// Positive for outer outlines, counter-clockwise on a y-down screen: summed as an expansion,
// which holds the products of doubles exactly for a fraction of rationals' cost.
mpq_class exactArea(const RegionFData& r) {
  Expansion twice;
  for (int64_t k = 0; k < r.outlineCount; ++k) {
    const geo::Point* c = r.corners + r.outlines[k].first;
    const int64_t n = r.outlines[k].count;
    for (int64_t i = 0; i < n; ++i) {
      const geo::Point p = c[i], q = c[(i + 1) % n];
      twice.addProduct(q.x, p.y);
      twice.addProduct(-p.x, q.y);
    }
  }
  mpq_class sum;
  for (double part : twice.parts()) sum += part;
  return sum / 2;
}

// How far a result's area may lie from the exact one. The engine rounds every corner and
// crossing to its grid, whose step on each axis is at most 2^-52 of the largest magnitude on
// that axis, and bends each edge through the rounded points it passes: every point of a
// result's outline lies within a step's diagonal d of the exact outline, which is made of the
// operands' edges. The area between them lies in a band of width 2d along the operands' edges,
// of area at most 2d (perimeter of a + perimeter of b); twice that for safety. For compact
// operands, about 10^-14 of their area.
double areaTolerance(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  double perimeter = 0, reachX = 0, reachY = 0;
  for (const std::vector<Ring>* operand : {&a, &b})
    for (const Ring& r : *operand)
      for (size_t i = 0; i < r.size(); ++i) {
        const geo::Point p = r[i], q = r[(i + 1) % r.size()];
        perimeter += std::hypot(q.x - p.x, q.y - p.y);
        reachX = std::max(reachX, std::abs(p.x));
        reachY = std::max(reachY, std::abs(p.y));
      }
  const double diagonal = std::hypot(reachX, reachY) * 0x1p-52;
  return 4 * diagonal * perimeter;
}

struct Operated {
  Operation op;
  bool swapped; // b first
  const char* name;
  mpq_class OverlayAreas::*exact;
};
const Operated kOperations[] = {
    {Operation::Union, false, "union", &OverlayAreas::unionArea},
    {Operation::Intersection, false, "intersection", &OverlayAreas::intersection},
    {Operation::Difference, false, "difference a − b", &OverlayAreas::difference},
    {Operation::Difference, true, "difference b − a", &OverlayAreas::reverseDifference},
    {Operation::ExclusiveOr, false, "exclusive or", &OverlayAreas::exclusiveOr},
};
constexpr int kUnion = 0, kIntersection = 1, kDifference = 2, kReverseDifference = 3,
              kExclusiveOr = 4;

const struct {
  FillRule rule;
  const char* name;
} kRules[] = {
    {FillRule::EvenOdd, "even-odd"},
    {FillRule::NonZero, "non-zero"},
    {FillRule::Positive, "positive"},
    {FillRule::Negative, "negative"},
};

struct Verdict {
  std::vector<std::string> problems; // a line each; none when all is right
  double worstShare = 0;             // of the tolerance, by the area furthest off
};

// The results of one fill rule against their exact areas.
void judge(const Shape& first, const Shape& second, FillRule rule, const OverlayAreas& exact,
           double tolerance, Verdict& v) {
  std::vector<std::string>& problems = v.problems;
  mpq_class area[std::size(kOperations)];
  for (size_t i = 0; i < std::size(kOperations); ++i) {
    const Operated& o = kOperations[i];
    Made made;
    const Outlines x = o.swapped ? second.view() : first.view();
    const Outlines y = o.swapped ? first.view() : second.view();
    if (combine(o.op, x, y, rule, made.data) != Outcome::Done) {
      problems.push_back(std::string(o.name) + ": not done");
      return;
    }
    for (const std::string& fault : validityFaults(made.data))
      problems.push_back(std::string(o.name) + ": " + fault);
    if (triangulate(made.data) != Outcome::Done)
      problems.push_back(std::string(o.name) + ": no triangles");
    else
      for (const std::string& fault : triangleCoverFaults(made.data))
        problems.push_back(std::string(o.name) + ", triangles: " + fault);
    area[i] = exactArea(made.data);
    const double off = mpq_class(area[i] - exact.*o.exact).get_d();
    v.worstShare = std::max(v.worstShare, std::abs(off) / tolerance);
    if (std::abs(off) > tolerance) {
      std::ostringstream s;
      s.precision(17);
      s << o.name << ": area " << area[i].get_d() << ", exactly " << (exact.*o.exact).get_d()
        << " (off by " << off << ", tolerance " << tolerance << ")";
      problems.push_back(s.str());
    }
  }
  // Each area within the tolerance of the exact one: each sum below within three times it.
  const struct {
    const char* identity;
    mpq_class off;
  } sums[] = {
      {"|a ∪ b| + |a ∩ b| = |a| + |b|", area[kUnion] + area[kIntersection] - exact.a - exact.b},
      {"|a − b| = |a| − |a ∩ b|", area[kDifference] - exact.a + area[kIntersection]},
      {"|b − a| = |b| − |a ∩ b|", area[kReverseDifference] - exact.b + area[kIntersection]},
      {"|a ⊕ b| = |a ∪ b| − |a ∩ b|", area[kExclusiveOr] - area[kUnion] + area[kIntersection]},
  };
  for (const auto& s : sums)
    if (std::abs(s.off.get_d()) > 3 * tolerance)
      problems.push_back(std::string(s.identity) + " off by " + std::to_string(s.off.get_d()));
}

Verdict judge(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  Verdict v;
  const OverlayAreasByRule exact = exactOverlayAreas(a, b);
  const double tolerance = areaTolerance(a, b);
  const Shape first(a), second(b);
  for (const auto& r : kRules) {
    const size_t before = v.problems.size();
    judge(first, second, r.rule, exact[static_cast<int>(r.rule)], tolerance, v);
    for (size_t i = before; i < v.problems.size(); ++i)
      v.problems[i] = std::string(r.name) + ", " + v.problems[i];
  }
  return v;
}

// Runs every pair; prints how many ran, were left and why, and failed.
void runPairs(const char* suite, const std::vector<PeerPair>& pairs) {
  std::set<std::pair<std::string, std::string>> seen;
  std::map<std::string, int> left;
  int ran = 0, failed = 0;
  double worstShare = 0;
  for (const PeerPair& p : pairs) {
    if (!seen.insert({p.a, p.b}).second) {
      ++left["the same pair again"];
      continue;
    }
    const WktReading a = readPolygonal(p.a), b = readPolygonal(p.b);
    if (!a.refused.empty() || !b.refused.empty()) {
      ++left[a.refused.empty() ? b.refused : a.refused];
      continue;
    }
    ++ran;
    const Verdict v = judge(a.rings, b.rings);
    worstShare = std::max(worstShare, v.worstShare);
    if (v.problems.empty()) continue;
    ++failed;
    std::ostringstream s;
    s << p.name << "\n  A: " << p.a.substr(0, 2000) << "\n  B: " << p.b.substr(0, 2000);
    for (const std::string& problem : v.problems) s << "\n  " << problem;
    ADD_FAILURE() << s.str();
  }
  int leftCount = 0;
  for (const auto& [why, n] : left) leftCount += n;
  std::cout << suite << ": " << pairs.size() << " pairs, " << ran << " ran, " << failed
            << " failed (the area furthest off by " << worstShare << " of its tolerance), "
            << leftCount << " left:\n";
  for (const auto& [why, n] : left) std::cout << "  " << n << "  " << why << "\n";
  EXPECT_GT(ran, 0) << suite << ": no pair ran";
}

TEST(PeerOverlayCases, BoostGeometry) {
  runPairs("Boost.Geometry", boostPairs(BOOST_CASES_DIR));
}

TEST(PeerOverlayCases, Geos) {
  runPairs("GEOS", geosPairs(GEOS_CASES_DIR));
}

} // namespace
