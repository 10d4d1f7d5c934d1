/*
 * Generates the polygons and probe points that the benchmark contenders fill and test, and the
 * fixed table of fill workloads W1 to W5. Every random source is seeded with a constant, so
 * repeated runs and every contender get identical input. fillWorkloads builds the table on its
 * first call and hands back the same table afterwards.
 */
#include "workloads.h"

#include <cmath>
#include <random>

namespace bench {

Corners star(int points, double cx, double cy, double outer, double inner) {
  Corners c;
  for (int k = 0; k < 2 * points; ++k) {
    // The step is pi/points, so 2*points corners share one full turn, and odd k takes the inner
    // radius. For example, with points=5, k=1 sits at 36° on the inner radius.
    double angle = 3.141592653589793 * k / points, r = k % 2 ? inner : outer;
    c.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return c;
}

Corners regular(int n, double cx, double cy, double radius) {
  Corners c;
  for (int k = 0; k < n; ++k) {
    double angle = 2 * 3.141592653589793 * k / n;
    c.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return c;
}

Corners randomStar(int n, double cx, double cy, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> radius(300, 1000), jitter(-1, 1);
  Corners c;
  for (int k = 0; k < n; ++k) {
    // The jitter moves k by up to one either way, so neighbouring corners can swap angular order
    // and the outline can cross itself.
    double angle = 2 * 3.141592653589793 * (k + jitter(random)) / n, r = radius(random);
    c.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return c;
}

std::vector<Corners> squareGrid(int count, double cx, double cy) {
  constexpr double kSide = 12, kPitch = 16;
  // For count=10 this gives 4 columns and 3 rows, the last row holding two squares.
  const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  const int rows = (count + columns - 1) / columns;
  // The span drops the trailing gap of kPitch-kSide. With 4 columns the span is 4*16-4=60, so left
  // is cx-30.
  const double left = cx - (columns * kPitch - (kPitch - kSide)) / 2,
               top = cy - (rows * kPitch - (kPitch - kSide)) / 2;
  std::vector<Corners> squares;
  for (int k = 0; k < count; ++k) {
    double x = left + k % columns * kPitch, y = top + k / columns * kPitch;
    squares.push_back({{x, y}, {x + kSide, y}, {x + kSide, y + kSide}, {x, y + kSide}});
  }
  return squares;
}

std::vector<XY> probePoints(int count, double left, double top, double right, double bottom) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> x(left, right), y(top, bottom);
  std::vector<XY> out;
  for (int k = 0; k < count; ++k) out.push_back({x(random), y(random)});
  return out;
}

namespace {

std::vector<FillWorkload> makeWorkloads() {
  std::vector<FillWorkload> w;
  // About 60 % of the buffer, off the pixel grid.
  w.push_back({"W1",
               "1920×1080, rectangle over 60 %",
               1920,
               1080,
               {{{216.3, 121.7}, {1703.7, 121.7}, {1703.7, 958.3}, {216.3, 958.3}}}});
  w.push_back({"W2",
               "1920×1080, 64-corner regular polygon, radius 500",
               1920,
               1080,
               {regular(64, 960, 540, 500)}});
  w.push_back({"W3",
               "4096×4096, 2000-corner star, radii 1900 and 1500",
               4096,
               4096,
               {star(1000, 2048, 2048, 1900, 1500)}});

  // W4 and W5 draw from this one generator, so reordering these steps changes W5's corners.
  std::mt19937 random(4);
  // Centres lie 24 from each edge and offsets reach at most 24, so every triangle corner stays
  // within 0..512.
  std::uniform_real_distribution<double> centre(24, 488), offset(-24, 24);
  FillWorkload triangles{"W4", "512×512, 100 small random triangles", 512, 512, {}};
  for (int k = 0; k < 100; ++k) {
    double cx = centre(random), cy = centre(random);
    Corners t;
    for (int c = 0; c < 3; ++c) t.push_back({cx + offset(random), cy + offset(random)});
    triangles.polygons.push_back(t);
  }
  w.push_back(triangles);

  std::uniform_real_distribution<double> x(0, 1920), y(0, 1080);
  Corners scattered;
  for (int k = 0; k < 200; ++k) scattered.push_back({x(random), y(random)});
  w.push_back(
      {"W5", "1920×1080, 200-corner random self-crossing polygon", 1920, 1080, {scattered}});
  return w;
}

} // namespace

const std::vector<FillWorkload>& fillWorkloads() {
  // The table is built on the first call only, and each later call returns the same object.
  static const std::vector<FillWorkload> w = makeWorkloads();
  return w;
}

} // namespace bench
