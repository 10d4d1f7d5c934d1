// The entry point of a DLL built without a C run time (Windows on ARM64: see
// cmake/aarch64-w64-mingw32.cmake), which the loader calls when a process loads or unloads the
// library and when its threads start and end. A C run time would construct and destroy globals
// here; the product has none to construct (its build refuses them), so every call succeeds.
extern "C" int DllMainCRTStartup(void* /*module*/, unsigned long /*reason*/, void* /*reserved*/) {
  return 1;
}
