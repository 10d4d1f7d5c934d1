// The data blocks of Tessaline1's classes: the geometry core's value types, doubles in this order
// with no header and no gaps. Tessaline2 reads and writes PointFData and RectFData in objects of
// these classes through the host, so their layouts are fixed.
#pragma once

#include "../geometry/types.h"

namespace planar {

using PointFData = geo::Point;
using SizeFData = geo::Size;
using RectFData = geo::Rect;

} // namespace planar
