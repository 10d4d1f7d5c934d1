# Windows on ARM64 (LLP64, as Windows x64), built by clang and lld with no C run time
# (cmake/windows-llvm.cmake). Nothing here runs its programs: the release checks its DLLs as
# files, and cmake/x86_64-w64-mingw32-llvm.cmake builds Windows x64 the same way for wine64 to
# run the suite on.
set(TESSALINE_PLATFORM windows-arm64)
set(TESSALINE_ARCH arm64)
# Why the release cannot load these DLLs here (tests/targets/loader).
set(TESSALINE_NO_LOADER "no emulator runs Windows on ARM64 programs on this machine")
include(${CMAKE_CURRENT_LIST_DIR}/windows-llvm.cmake)
