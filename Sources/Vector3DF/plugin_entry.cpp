// The entry of Tessaline3, Tessaline3Mac and Tessaline3Linux: registers VectorF_3D.
#include "vector.h"

using namespace vector;

extern "C" TL_EXPORT void PluginEntry() {
  REALGetRBVersion(); // every host gets the same class
  gVectorRef.clear();
  SetClassConsoleSafe(&VectorF_3DClass);
  REALRegisterClass(&VectorF_3DClass);
}
