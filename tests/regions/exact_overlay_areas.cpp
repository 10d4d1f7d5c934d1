#include "exact_overlay_areas.h"

#include <algorithm>

#include "exact_sign.h"

namespace regions::checks {

namespace {

struct Edge {
  geo::Point low, high; // low.y < high.y
  int operand;          // 0 for a, 1 for b
  int winding;          // what crossing it rightward adds to the winding number: ±1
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
        // Upward on the screen (toward smaller y) on an outline's left side: clockwise.
        const int winding = p.y > q.y ? 1 : -1;
        if (p.y > q.y) std::swap(p, q);
        const mpq_class run = (mpq_class(q.x) - p.x) / (mpq_class(q.y) - p.y);
        edges.push_back({p, q, operand, winding, run, p.x - run * p.y, 0, 0});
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

bool filled(int rule, int winding) {
  switch (static_cast<FillRule>(rule)) {
  case FillRule::EvenOdd:
    return winding % 2 != 0;
  case FillRule::NonZero:
    return winding != 0;
  case FillRule::Positive:
    return winding > 0;
  case FillRule::Negative:
    return winding < 0;
  }
  return false;
}

} // namespace

OverlayAreasByRule exactOverlayAreas(const std::vector<Ring>& a, const std::vector<Ring>& b) {
  std::vector<Edge> edges = edgesOf(a, b);
  const std::vector<mpq_class> heights = sliceHeights(edges);
  std::vector<std::vector<Edge*>> starting(heights.size());
  for (Edge& e : edges) {
    const mpq_class low(e.low.y), high(e.high.y);
    e.first = std::lower_bound(heights.begin(), heights.end(), low) - heights.begin();
    e.end = std::lower_bound(heights.begin(), heights.end(), high) - heights.begin();
    starting[e.first].push_back(&e);
  }
  // By rule, the area inside a alone, b alone, and both (indexed by inA + 2 inB). GMP's
  // functions on numbers kept from slice to slice, rather than its operators' temporaries:
  // millions fewer allocations on the largest cases.
  constexpr int kRules = 4;
  mpq_class inside[kRules][4], width[kRules][4], middle, height;
  std::vector<Edge*> crossing;
  std::vector<mpq_class> x;
  std::vector<size_t> order;
  struct Alike {
    uint32_t change;
    mpq_class sum;
  };
  std::vector<Alike> alike;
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
    // Each x ends a stretch of what lay before it and starts one of what lies after it, by
    // each rule: the x that do so alike summed first, one addition each whatever the rules.
    size_t kinds = 0;
    int winding[2] = {0, 0};
    for (size_t i : order) {
      const int was[2] = {winding[0], winding[1]};
      winding[crossing[i]->operand] += crossing[i]->winding;
      uint32_t change = 0; // 4 bits a rule: what lay before, what lies after
      for (int r = 0; r < kRules; ++r) {
        const uint32_t before = filled(r, was[0]) + 2 * filled(r, was[1]);
        const uint32_t after = filled(r, winding[0]) + 2 * filled(r, winding[1]);
        if (before != after) change |= (before | after << 2) << 4 * r;
      }
      if (!change) continue;
      size_t kind = 0;
      while (kind < kinds && alike[kind].change != change) ++kind;
      if (kind == kinds) {
        if (kinds == alike.size()) alike.emplace_back();
        alike[kinds].change = change;
        alike[kinds++].sum = 0;
      }
      mpq_add(alike[kind].sum.get_mpq_t(), alike[kind].sum.get_mpq_t(), x[i].get_mpq_t());
    }
    for (auto& byRule : width)
      for (mpq_class& w : byRule) w = 0;
    for (size_t kind = 0; kind < kinds; ++kind)
      for (int r = 0; r < kRules; ++r) {
        const uint32_t bits = alike[kind].change >> 4 * r;
        const uint32_t before = bits & 3, after = bits >> 2 & 3;
        mpq_class* w = width[r];
        mpq_srcptr sum = alike[kind].sum.get_mpq_t();
        if (before) mpq_add(w[before].get_mpq_t(), w[before].get_mpq_t(), sum);
        if (after) mpq_sub(w[after].get_mpq_t(), w[after].get_mpq_t(), sum);
      }
    mpq_sub(height.get_mpq_t(), heights[k + 1].get_mpq_t(), heights[k].get_mpq_t());
    for (int r = 0; r < kRules; ++r)
      for (int c = 1; c < 4; ++c) {
        mpq_class& w = width[r][c];
        if (sgn(w) == 0) continue;
        mpq_mul(w.get_mpq_t(), w.get_mpq_t(), height.get_mpq_t());
        mpq_add(inside[r][c].get_mpq_t(), inside[r][c].get_mpq_t(), w.get_mpq_t());
      }
  }
  OverlayAreasByRule byRule;
  for (int r = 0; r < kRules; ++r) {
    const mpq_class* in = inside[r];
    byRule[r] = {in[1] + in[3], in[2] + in[3], in[1] + in[2] + in[3], in[3],
                 in[1],         in[2],         in[1] + in[2]};
  }
  return byRule;
}

} // namespace regions::checks
