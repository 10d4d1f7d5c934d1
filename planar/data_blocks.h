// The data blocks of Tessaline1's classes. Tessaline2 reads and writes PointFData and RectFData
// in objects of these classes through the host, so their layouts are fixed: doubles in this
// order, no header, no gaps.
#pragma once

#include "../bridge/platform.h"

namespace planar {

struct PointFData {
  double x, y;
};
struct SizeFData {
  double Width, Height;
};
struct RectFData {
  double Left, Top, Right, Bottom;
};
static_assert(sizeof(PointFData) == 16 && offsetof(PointFData, y) == 8);
static_assert(sizeof(SizeFData) == 16 && offsetof(SizeFData, Height) == 8);
static_assert(sizeof(RectFData) == 32 && offsetof(RectFData, Top) == 8 &&
              offsetof(RectFData, Right) == 16 && offsetof(RectFData, Bottom) == 24);

} // namespace planar
