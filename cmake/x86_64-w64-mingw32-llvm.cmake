# Windows x64 built as Windows on ARM64 is (cmake/windows-llvm.cmake: clang and lld, no C run
# time, LLVM's run time built from Debian's source), so that wine64 runs what nothing here can run
# on ARM64: the DLLs' entry point, their imports from the system DLLs alone, and the region
# engine's exceptions on libunwind and libc++abi. DLLs only: the suite of the `windows` build
# loads them from this build's plug-in directory (TESSALINE_PLUGIN_DIR). Not a platform of the
# release, whose Windows x64 DLLs the mingw-w64 toolchain builds (cmake/x86_64-w64-mingw32.cmake).
set(TESSALINE_PLATFORM windows-x64)
set(TESSALINE_ARCH x86_64)
set(TESSALINE_NO_LOADER "its DLLs are run by the suite of the windows preset")
# clang keeps a COFF function's jump tables among its code, where the x87 check would read their
# bytes as instructions: this build, which only the suite runs, has none.
set(CMAKE_C_FLAGS_INIT -fno-jump-tables)
set(CMAKE_CXX_FLAGS_INIT -fno-jump-tables)
include(${CMAKE_CURRENT_LIST_DIR}/windows-llvm.cmake)
