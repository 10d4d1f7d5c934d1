// The data blocks that Tessaline2 shares with other code: the PointF and RectF blocks of
// Tessaline1, which it reads and writes through the host, and its own PolygonF block, which
// native code that holds a polygon may read and rasterise through `fillToBuffer` without linking
// against this library.
#pragma once

#include "../bridge/class_records.h"
#include "../planar/data_blocks.h"

namespace lines {

using planar::PointFData;
using planar::RectFData;

struct PolygonFData;

// Paints the inside of the polygon (even-odd rule) into a buffer of 32-bit pixels: pixel (x, y)
// is the word at buffer + y * rowStride + 4 * x. Only rows 0 .. height - 1 and columns
// 0 .. width - 2 are ever written; `value` is stored as is.
using PolygonFFillFn = void (*)(const PolygonFData* data, uint8_t* buffer, int32_t width,
                                int32_t height, int32_t rowStride, uint32_t value);

// The class data of a PolygonF. Corner k (1-based) is corners[k - 1]; only the first `count`
// elements hold corners.
struct PolygonFData {
  int64_t count;
  int64_t capacity;
  PointFData* corners;
  PolygonFFillFn fillToBuffer;   // always the raster fill of Tessaline2
  REALmethodDefinition* methods; // always the method table of PolygonF
};
// The counts are 64-bit on every target; the three addresses follow at the target's word size,
// and the whole is padded as the target's C ABI aligns a 64-bit integer: 40 bytes in all on
// 64-bit targets, 32 on 32-bit ARM and Windows, 28 on 32-bit x86 Linux (4-byte alignment).
static_assert(offsetof(PolygonFData, capacity) == 8 && offsetof(PolygonFData, corners) == 16 &&
              offsetof(PolygonFData, fillToBuffer) == 16 + sizeof(void*) &&
              offsetof(PolygonFData, methods) == 16 + 2 * sizeof(void*) &&
              sizeof(PolygonFData) == (sizeof(void*) == 8      ? 40
                                       : alignof(int64_t) == 8 ? 32
                                                               : 28));

} // namespace lines
