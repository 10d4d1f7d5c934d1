// The raster fill compiled into the test programs and the fuzzer with its paths forced one way
// (raster_fill_variants in tests/lines/CMakeLists.txt), each renamed so that all link side by
// side with the library's own.
#pragma once

#include "lines/polygon_data.h"

namespace lines {
void streamingVectorFill(const PolygonFData*, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void streamingScalarFill(const PolygonFData*, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void plainScalarFill(const PolygonFData*, uint8_t*, int32_t, int32_t, int32_t, uint32_t);
void streamingVectorListOnlyFill(const PolygonFData*, uint8_t*, int32_t, int32_t, int32_t,
                                 uint32_t);
} // namespace lines

namespace raster_fill_variants {

struct ForcedPath {
  const char* name;
  lines::PolygonFFillFn fill;
};

inline constexpr ForcedPath kForcedPaths[] = {
    {"streaming stores, vector crossings", lines::streamingVectorFill},
    {"streaming stores, one crossing at a time", lines::streamingScalarFill},
    {"plain stores, one crossing at a time", lines::plainScalarFill},
    {"streaming stores, vector crossings, rows of two edges through the list",
     lines::streamingVectorListOnlyFill},
};

} // namespace raster_fill_variants
