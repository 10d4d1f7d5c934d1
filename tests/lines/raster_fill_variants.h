// The core's raster fill compiled into the test programs and the fuzzer with its paths forced one
// way (raster_fill_variants in tests/lines/CMakeLists.txt), each renamed so that all link side by
// side with the libraries' own, and each reached like the fill of a polygon's data block.
#pragma once

#include "geometry/types.h"
#include "lines/polygon_data.h"

namespace geo {
using FillFn = void (*)(Polygon, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void streamingVectorFill(Polygon, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void streamingScalarFill(Polygon, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void plainScalarFill(Polygon, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void streamingVectorListOnlyFill(Polygon, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
} // namespace geo

namespace raster_fill_variants {

// A forced fill with the signature of the data block's `fillToBuffer`.
template <geo::FillFn kFill>
void onBlock(const lines::PolygonFData* data, uint8_t* buffer, int32_t width, int32_t height,
             int32_t rowStride, uint32_t value) {
  if (data) kFill({data->corners, data->count}, buffer, width, height, rowStride, value);
}

struct ForcedPath {
  const char* name;
  lines::PolygonFFillFn fill;
};

inline constexpr ForcedPath kForcedPaths[] = {
    {"streaming stores, vector crossings", onBlock<geo::streamingVectorFill>},
    {"streaming stores, one crossing at a time", onBlock<geo::streamingScalarFill>},
    {"plain stores, one crossing at a time", onBlock<geo::plainScalarFill>},
    {"streaming stores, vector crossings, rows of two edges through the list",
     onBlock<geo::streamingVectorListOnlyFill>},
};

} // namespace raster_fill_variants
