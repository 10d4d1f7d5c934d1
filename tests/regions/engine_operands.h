// Operands for the region engine in the tests, owning their arrays, and the regions it makes,
// given back when a test is done with them.
#pragma once

#include <vector>

#include "regions/engine.h"

namespace regions::checks {

using Outline = std::vector<geo::Point>;

struct Shape {
  explicit Shape(const std::vector<Outline>& outlines) {
    for (const Outline& o : outlines) {
      records.push_back({static_cast<int64_t>(corners.size()), static_cast<int64_t>(o.size()), 0});
      corners.insert(corners.end(), o.begin(), o.end());
    }
  }
  Outlines view() const {
    return {records.data(), static_cast<int64_t>(records.size()), corners.data()};
  }
  std::vector<RegionOutline> records;
  std::vector<geo::Point> corners;
};

struct Made {
  RegionFData data{};
  ~Made() { release(data); }
};

} // namespace regions::checks
