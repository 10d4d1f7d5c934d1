#include "exact_overlay_areas.h"

#include <algorithm>

#include "exact_sign.h"

namespace regions::checks {

namespace {

struct Edge {
  geo::Point low, high; // low.y < high.y
  int operand;          // 0 for a, 1 for b
  mpq_class run;        // dx / dy
  mpq_class base;       // x where the edge's line meets y = 0: x = base + run y
  size_t first, end;    // the slices it spans
};

mpq_class exactOrientation(geo::Point a, geo::Point b, geo::Point c) {
  return (mpq_class(b.x) - a.x) * (mpq_class(c.y) - a.y) -
         (mpq_class(b.y) - a.y) * (mpq_class(c.x) - a.x);
}

std::vector<Edge> edgesOf(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  std::vector<Edge> edges;
  for (int operand : {0, 1})
    for (const Ring& ring : operand == 0 ? a : b)
      for (size_t i = 0; i < ring.size(); ++i) {
        geo::Point p = ring[i], q = ring[(i + 1) % ring.size()];
        if (p.y == q.y) continue; // level edges bound no slice's inside
        if (p.y > q.y) std::swap(p, q);
        const mpq_class run = (mpq_class(q.x) - p.x) / (mpq_class(q.y) - p.y);
        edges.push_back({p, q, operand, run, p.x - run * p.y, 0, 0});
      }
  return edges;
}

// The heights of every corner, and of every point where two edges cross inside both.
std::vector<mpq_class> sliceHeights(const std::vector<Edge>& edges) {
  std::vector<mpq_class> heights;
  for (const Edge& e : edges) {
    heights.emplace_back(e.low.y);
    heights.emplace_back(e.high.y);
  }
  std::vector<const Edge*> byLeft;
  for (const Edge& e : edges) byLeft.push_back(&e);
  auto left = [](const Edge* e) { return std::min(e->low.x, e->high.x); };
  auto right = [](const Edge* e) { return std::max(e->low.x, e->high.x); };
  std::sort(byLeft.begin(), byLeft.end(),
            [&](const Edge* e, const Edge* f) { return left(e) < left(f); });
  for (size_t i = 0; i < byLeft.size(); ++i) {
    const Edge& e = *byLeft[i];
    for (size_t j = i + 1; j < byLeft.size() && left(byLeft[j]) <= right(&e); ++j) {
      const Edge& f = *byLeft[j];
      if (f.low.y >= e.high.y || e.low.y >= f.high.y) continue;
      if (orientationSign(e.low, e.high, f.low) * orientationSign(e.low, e.high, f.high) >= 0 ||
          orientationSign(f.low, f.high, e.low) * orientationSign(f.low, f.high, e.high) >= 0)
        continue;
      const mpq_class below = exactOrientation(f.low, f.high, e.low);
      const mpq_class above = exactOrientation(f.low, f.high, e.high);
      heights.push_back(e.low.y + (mpq_class(e.high.y) - e.low.y) * below / (below - above));
    }
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  return heights;
}

} // namespace

OverlayAreas exactOverlayAreas(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  std::vector<Edge> edges = edgesOf(a, b);
  const std::vector<mpq_class> heights = sliceHeights(edges);
  std::vector<std::vector<Edge*>> starting(heights.size());
  for (Edge& e : edges) {
    const mpq_class low(e.low.y), high(e.high.y);
    e.first = std::lower_bound(heights.begin(), heights.end(), low) - heights.begin();
    e.end = std::lower_bound(heights.begin(), heights.end(), high) - heights.begin();
    starting[e.first].push_back(&e);
  }
  // The area inside a alone, b alone, and both (indexed by inA + 2 inB). GMP's functions on
  // numbers kept from slice to slice, rather than its operators' temporaries: millions fewer
  // allocations on the largest cases.
  mpq_class inside[4], width[4], middle, height;
  std::vector<Edge*> crossing;
  std::vector<mpq_class> x;
  std::vector<size_t> order;
  for (size_t k = 0; k + 1 < heights.size(); ++k) {
    crossing.insert(crossing.end(), starting[k].begin(), starting[k].end());
    crossing.erase(std::remove_if(crossing.begin(), crossing.end(),
                                  [k](const Edge* e) { return e->end <= k; }),
                   crossing.end());
    if (crossing.empty()) continue;
    mpq_add(middle.get_mpq_t(), heights[k].get_mpq_t(), heights[k + 1].get_mpq_t());
    mpq_div_2exp(middle.get_mpq_t(), middle.get_mpq_t(), 1);
    if (x.size() < crossing.size()) x.resize(crossing.size());
    order.resize(crossing.size());
    for (size_t i = 0; i < crossing.size(); ++i) {
      mpq_mul(x[i].get_mpq_t(), crossing[i]->run.get_mpq_t(), middle.get_mpq_t());
      mpq_add(x[i].get_mpq_t(), x[i].get_mpq_t(), crossing[i]->base.get_mpq_t());
      order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](size_t i, size_t j) { return mpq_cmp(x[i].get_mpq_t(), x[j].get_mpq_t()) < 0; });
    // Each x ends a stretch of what lay before it and starts one of what lies after it.
    for (mpq_class& w : width) w = 0;
    int in = 0; // bit 0: inside a; bit 1: inside b
    for (size_t i : order) {
      const int before = in;
      in ^= 1 << crossing[i]->operand;
      if (before) mpq_add(width[before].get_mpq_t(), width[before].get_mpq_t(), x[i].get_mpq_t());
      if (in) mpq_sub(width[in].get_mpq_t(), width[in].get_mpq_t(), x[i].get_mpq_t());
    }
    mpq_sub(height.get_mpq_t(), heights[k + 1].get_mpq_t(), heights[k].get_mpq_t());
    for (int c = 1; c < 4; ++c) {
      if (sgn(width[c]) == 0) continue;
      mpq_mul(width[c].get_mpq_t(), width[c].get_mpq_t(), height.get_mpq_t());
      mpq_add(inside[c].get_mpq_t(), inside[c].get_mpq_t(), width[c].get_mpq_t());
    }
  }
  OverlayAreas areas;
  areas.a = inside[1] + inside[3];
  areas.b = inside[2] + inside[3];
  areas.unionArea = inside[1] + inside[2] + inside[3];
  areas.intersection = inside[3];
  areas.difference = inside[1];
  areas.reverseDifference = inside[2];
  areas.exclusiveOr = inside[1] + inside[2];
  return areas;
}

} // namespace regions::checks
