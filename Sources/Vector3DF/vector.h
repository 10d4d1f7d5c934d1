// What the files of Tessaline3 share: the data block of VectorF_3D, its definition and class
// reference, and the arithmetic of its sums of products in this build.
#pragma once

#include "../../bridge/class_support.h"
#include "../../geometry/vector3.h"

namespace vector {

using VectorF_3DData = geo::Vector3;

// The Apple flavour evaluates sums of products with fused multiply-add, one rounding per
// multiply-add; the Linux flavour rounds every product and adds left to right in x, y, z order.
constexpr geo::Arithmetic kArithmetic =
    TESSALINE_APPLE_FLAVOUR ? geo::Arithmetic::Fused : geo::Arithmetic::Rounded;

extern REALclassDefinition VectorF_3DClass;

// Filled by name on the first result object; cleared by PluginEntry.
extern tl::ClassRef gVectorRef;

inline VectorF_3DData& vectorData(REALobjectStruct* vector) {
  return tl::dataOf<VectorF_3DData>(vector, VectorF_3DClass);
}

} // namespace vector
