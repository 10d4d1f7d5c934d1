# Windows x86 32-bit (`long`, pointers and the host Integer 32-bit), run under Debian's 32-bit
# wine. Every double operation in SSE2, as on Linux x86 32-bit (cmake/i686-linux-gnu.cmake); the
# compiler realigns the stack where SSE2 needs it, as Windows keeps it aligned to 4 bytes only.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TESSALINE_PLATFORM windows-x86)
set(TESSALINE_MINGW i686-w64-mingw32)
set(TESSALINE_WINE wine)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
