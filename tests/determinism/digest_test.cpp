// Thousands of rotations, angles, measures, centroids, crossings, insets and fills of every
// class, made through the host on the libraries of the tested profile from one fixed stream of
// arguments, each result's bits folded into a digest. The digests are written down once: a
// library that computes one bit differently on some platform, compiler or instruction set fails
// here there. Regions have a digest of their own. The vector class's sums of products are fused
// in the Apple profiles and rounded in the others, so its digest is one per flavour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lines/polygon_data.h"
#include "regions/region_data.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

namespace {

using host::Value;
using testing_support::registering;
using testing_support::testedProfile;

// The digests of the program below.
constexpr uint64_t kPlanarAndLines = 0xa4707b13aee980ca;
constexpr uint64_t kVectorRounded = 0x453305b703713362;
constexpr uint64_t kVectorFused = 0x1f866c10e44f056b;
constexpr uint64_t kRegions = 0x423f7fc7b5f43ad6;

// FNV-1a over 64-bit words.
class Digest {
public:
  void add(uint64_t word) {
    for (int i = 0; i < 8; ++i) value_ = (value_ ^ ((word >> (8 * i)) & 0xff)) * 0x100000001b3u;
  }
  // Every NaN alike: the sign and payload of a NaN that an invalid operation makes are the
  // processor's (x86 sets the sign, ARM does not), not the geometry's.
  void add(double v) {
    uint64_t bits = 0x7ff8000000000000u;
    if (v == v) std::memcpy(&bits, &v, 8);
    add(bits);
  }
  void add(const Value& v) {
    if (v.kind() == Value::Kind::Double) return add(v.asDouble());
    if (v.kind() == Value::Kind::Boolean) return add(uint64_t{v.asBoolean()});
    return add(static_cast<uint64_t>(v.asInteger()));
  }
  uint64_t value() const { return value_; }

private:
  uint64_t value_ = 0xcbf29ce484222325u;
};

// The arguments: splitmix64, turned into doubles by arithmetic that is exact everywhere.
class Arguments {
public:
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // In [lo, hi), on a grid of 2^-40 of the range.
  double in(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(next() >> 24) * 0x1p-40);
  }
  int64_t count(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(next() % (hi - lo + 1));
  }

private:
  uint64_t state_ = 20261213;
};

class Determinism : public testing_support::PluginTest {
protected:
  void SetUp() override {
    start({registering("PointF", testedProfile()), registering("PolygonF", testedProfile()),
           registering("VectorF_3D", testedProfile()), registering("RegionF", testedProfile())});
  }
  Value point(double x, double y) { return host().create("PointF", {x, y}); }
  void addXY(Digest& d, const Value& p) {
    d.add(host().get(p, "x"));
    d.add(host().get(p, "y"));
  }
  void addCorners(Digest& d, const Value& polygon) {
    const lines::PolygonFData& p = host().data<lines::PolygonFData>(polygon);
    for (int64_t i = 0; i < p.count; ++i) d.add(p.corners[i].x), d.add(p.corners[i].y);
  }
  void addRegion(Digest& d, const Value& region) {
    const regions::RegionFData& r = host().data<regions::RegionFData>(region);
    for (int64_t k = 0; k < r.outlineCount; ++k)
      d.add(uint64_t(r.outlines[k].count)), d.add(uint64_t(r.outlines[k].isHole));
    for (int64_t i = 0; i < r.cornerCount; ++i) d.add(r.corners[i].x), d.add(r.corners[i].y);
  }
  // A star of `corners` points about (cx, cy), crossing itself as the arguments fall.
  Value star(Arguments& a, int64_t corners, double cx, double cy) {
    Value p = host().create("PolygonF");
    for (int64_t k = 0; k < corners; ++k)
      host().call(p, "Add", {cx + a.in(-60, 60), cy + a.in(-60, 60)});
    return p;
  }
};

TEST_F(Determinism, EveryClassGivesTheSameBitsEverywhere) {
  host::Host& h = host();
  Arguments a;
  Digest planarAndLines, vector;
  std::vector<uint32_t> image(96 * 64);
  for (int round = 0; round < 600; ++round) {
    // PointF and RectF.
    // Arguments of a function call are evaluated in an order each compiler picks: the list of an
    // argument vector is evaluated in order.
    Value p = host().create("PointF", {a.in(-1e3, 1e3), a.in(-1e3, 1e3)});
    Value centre = host().create("PointF", {a.in(-50, 50), a.in(-50, 50)});
    h.call(p, "Rotate", {a.in(-720, 720), centre});
    addXY(planarAndLines, p);
    planarAndLines.add(h.call(p, "Distance", {centre}));
    Value r =
        h.create("RectF", {a.in(-100, 100), a.in(-100, 100), a.in(-100, 100), a.in(-100, 100)});
    planarAndLines.add(h.call(r, "EllipseContains", {a.in(-100, 100), a.in(-100, 100)}));
    h.call(r, "Inset", {a.in(-5, 5), a.in(-5, 5)});
    planarAndLines.add(h.call(r, "Area"));

    // LineF.
    Value l =
        h.create("LineF", {a.in(-100, 100), a.in(-100, 100), a.in(-100, 100), a.in(-100, 100)});
    Value m =
        h.create("LineF", {a.in(-100, 100), a.in(-100, 100), a.in(-100, 100), a.in(-100, 100)});
    Value at = point(0, 0);
    planarAndLines.add(h.call(l, "Intersects", {m, at}));
    addXY(planarAndLines, at);
    h.call(l, "Rotate", {a.in(-360, 360), centre});
    planarAndLines.add(h.call(l, "Length"));
    planarAndLines.add(h.call(l, "PointDistanceFromLine", {centre}));
    planarAndLines.add(h.call(l, "Contains", {a.in(-100, 100), a.in(-100, 100), a.in(0, 30)}));
    Value parallel = h.call(l, "MakeParallel", {a.in(-10, 10)});
    planarAndLines.add(h.get(parallel, "x2"));

    // PolygonF.
    Value poly = h.create("PolygonF");
    const int64_t corners = a.count(3, 24);
    const double cx = a.in(20, 70), cy = a.in(20, 40);
    for (int64_t k = 0; k < corners; ++k)
      h.call(poly, "Add", {cx + a.in(-20, 20), cy + a.in(-20, 20)});
    planarAndLines.add(h.call(poly, "Area"));
    addXY(planarAndLines, h.call(poly, "FindCentroid"));
    planarAndLines.add(h.call(poly, "Contains", {a.in(0, 90), a.in(0, 60)}));
    planarAndLines.add(h.call(poly, "Intersects", {l}));
    Value other = h.get(poly, "Clone");
    h.call(other, "Rotate", {a.in(-180, 180)});
    h.call(other, "Scale", {a.in(0.5, 2), a.in(0.5, 2)});
    planarAndLines.add(h.call(poly, "Intersects", {other}));
    addCorners(planarAndLines, other);
    h.call(poly, "Rotate", {a.in(-180, 180), centre});
    h.call(poly, "Inset", {a.in(-3, 3)});
    addCorners(planarAndLines, poly);
    const lines::PolygonFData& block = h.data<lines::PolygonFData>(other);
    std::fill(image.begin(), image.end(), 0u);
    block.fillToBuffer(&block, reinterpret_cast<uint8_t*>(image.data()), 96, 64, 96 * 4, round + 1);
    for (uint32_t pixel : image) planarAndLines.add(uint64_t{pixel});

    // VectorF_3D.
    Value v = h.create("VectorF_3D", {a.in(-10, 10), a.in(-10, 10), a.in(-10, 10)});
    Value w = h.create("VectorF_3D", {a.in(-10, 10), a.in(-10, 10), a.in(-10, 10)});
    for (const char* measure : {"Length", "Pitch", "Yew", "Roll"}) vector.add(h.call(v, measure));
    vector.add(h.call(v, "Angle", {w}));
    vector.add(h.call(v, "Distance", {w}));
    h.call(w, "Normalize");
    for (const char* axis : {"x", "y", "z"}) vector.add(h.get(w, axis));
  }
  const bool fused = testing_support::Deliverable{"", "", testedProfile()}.appleFlavour();
  EXPECT_EQ(planarAndLines.value(), kPlanarAndLines) << std::hex << planarAndLines.value();
  EXPECT_EQ(vector.value(), fused ? kVectorFused : kVectorRounded) << std::hex << vector.value();
}

// The regions' engine computes on an integer grid with its own arcs: the same bits everywhere too.
TEST_F(Determinism, RegionsGiveTheSameBitsEverywhere) {
  host::Host& h = host();
  Arguments a;
  Digest d;
  for (int round = 0; round < 150; ++round) {
    const int64_t n = a.count(3, 16), m = a.count(3, 16);
    const Value first = star(a, n, 100, 100);
    const double cx = a.in(80, 120), cy = a.in(80, 120); // in this order on every compiler
    const Value second = star(a, m, cx, cy);
    const Value p = h.create("RegionF", {first, a.count(0, 3)});
    const Value q = h.create("RegionF", {second});
    for (const char* op : {"Operator_Or", "Operator_And", "Operator_Subtract", "Operator_XOr"}) {
      const Value r = h.call(p, op, {q});
      addRegion(d, r);
      d.add(h.call(r, "Area"));
    }
    const Value grown = h.call(p, "Clone");
    h.call(grown, "Inset", {a.in(-12, 12), a.count(0, 2), a.in(1, 4)});
    addRegion(d, grown);
    const Value band =
        h.create("RegionF", {second, a.in(1, 9), round % 2 == 0, a.count(0, 2), a.count(0, 2)});
    addRegion(d, band);
    d.add(h.call(band, "TriangleCount"));
    h.call(band, "Rotate", {a.in(-180, 180), h.create("PointF", {a.in(0, 200), a.in(0, 200)})});
    addRegion(d, band);
  }
  EXPECT_EQ(d.value(), kRegions) << std::hex << d.value();
}

} // namespace
