// What the files of Tessaline1 share: the data blocks of its classes, their definitions and class
// references, and the helpers that more than one class uses.
#pragma once

#include "../bridge/class_support.h"
#include "data_blocks.h"

namespace planar {

// Methods each class defines, counted from its table. The last one, the conversion from the
// matching Xojo.Core type, is withheld from hosts that predate Xojo.Core.
extern const XojoInteger kPointMethodCount;
extern const XojoInteger kSizeMethodCount;
extern const XojoInteger kRectMethodCount;

extern REALclassDefinition PointFClass;
extern REALclassDefinition SizeFClass;
extern REALclassDefinition RectFClass;

// Filled by name on the first result object of each class; cleared by PluginEntry.
extern tl::ClassRef gPointRef;
extern tl::ClassRef gSizeRef;
extern tl::ClassRef gRectRef;

inline PointFData& pointData(REALobjectStruct* point) {
  return tl::dataOf<PointFData>(point, PointFClass);
}
inline SizeFData& sizeData(REALobjectStruct* size) {
  return tl::dataOf<SizeFData>(size, SizeFClass);
}
inline RectFData& rectData(REALobjectStruct* rect) {
  return tl::dataOf<RectFData>(rect, RectFClass);
}

// "(" + Str(first) + " ; " + Str(second) + ")" as a new host string whose reference passes to
// the caller; the numbers are written by the host's own Str.
REALstringStruct* pairText(double first, double second);

// The four ways a RectF reaches a host graphics object.
enum class RectDrawing { Draw, Fill, DrawWeb, FillWeb };
void drawRect(RectDrawing how, REALobjectStruct* graphics, const RectFData& rect);

} // namespace planar
